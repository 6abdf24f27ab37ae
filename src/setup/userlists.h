// The entry texts of the assignment editor's lists, by list kind (1-42).
#pragma once

#include <string>

extern const char* const encfunc_txt[9];
extern const char* const btnfunc_txt[16];
extern const char* const selectedch_txt[13];

// The text of entry j of list kind; screen names the console screen whose
// pages kind 7 lists. Empty for an unknown kind or entry. Names in it are the
// tree's 8-bit text, so the whole is Latin-1.
std::string user_listEntry(int kind, int j, int screen = 0);

// The number of pages of console screen s (0-9).
int user_pageCount(int screen);
