#pragma once

// The program's icon, a CD in its tray, drawn at any size as one image of an
// icon file: the bitmap header, the colour rows bottom-up in blue, green,
// red and alpha, then an AND mask that leaves every pixel to the alpha.
// make_icon.py draws the images of the icon file from the same design; the
// About panel draws its picture from this one at the size of its frame,
// which spares the program the largest images.

// The bytes of the image of a side-by-side icon.
int trayIconImageBytes(int side);

// Writes the image into image, which holds trayIconImageBytes(side) bytes.
void drawTrayIconImage(int side, unsigned char* image);
