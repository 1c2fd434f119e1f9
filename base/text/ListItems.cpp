/*
 * Walks the list one item at a time, from each separator to the next, until it reaches the index.
 */
#include "base/text/ListItems.h"

bool getListItem(const std::string& list, char separator, int index, std::string& item) {
    std::string::size_type start = 0;
    for (int current = 0;; ++current) {
        std::string::size_type end = list.find(separator, start);
        if (end == std::string::npos) {
            if (current != index) {
                return false;
            }
            item = list.substr(start);
            return true;
        }
        if (current == index) {
            item = list.substr(start, end - start);
            return true;
        }
        start = end + 1;
        // A separator at the very end opens no item, so in "a,b," index 2 gives false; a negative
        // index also ends false at the list's end.
        if (start >= list.size()) {
            return false;
        }
    }
}
