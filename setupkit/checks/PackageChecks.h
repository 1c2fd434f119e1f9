#pragma once

class CheckedSetup;

// What the setup needs beside the script: the files its pages show (the
// licence, the readme, pictures), the files and programs it opens and starts,
// and setup.zip with an entry for every file line and a line for every entry.
void checkPackage(CheckedSetup& setup);
