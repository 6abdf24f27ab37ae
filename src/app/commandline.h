// The first look at the command line: before any window exists the
// arguments are only checked. Help and errors go to standard output and end
// the program; the options take effect later, once the main window is built.
#pragma once

#include <string>
#include <vector>

// Checks the arguments after the program name. Returns true when every one
// passed; otherwise out holds the help or the error text to print and the
// program quits.
bool commandline_check(const std::vector<std::string>& args, std::string& out);

extern const char* const commandline_help;
