#pragma once

#include <string>

// Item `index` of a list separated by `separator`. A trailing separator does
// not open an empty last item; an empty list has one empty item.
bool getListItem(const std::string& list, char separator, int index, std::string& item);
