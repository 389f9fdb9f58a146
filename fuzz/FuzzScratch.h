#pragma once

// The fuzz program's scratch folder (fuzz/FuzzScratch.cpp): made, with the
// log in it, before the program's static objects are built, and removed
// with its contents at exit.
const char* fuzzScratchFolder();
