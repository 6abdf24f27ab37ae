// The assignment editor's rows without their widgets: for each of a set's
// controls (rows 0-3 encoders 1-4, rows 4-11 buttons 1-8) the function list
// and three parameter lists, with kind, entry count, selection and whether
// the list is shown. The combo boxes show this model and write the user's
// choice into `selected` before calling setUserFct.
#pragma once

#include <functional>

class Cparam;

struct UserList
{
    int kind = 0;
    int count = 0;
    int selected = 0; // entry, 0-based; the item number is entry + 1
    bool shown = false;
};

class UserControl
{
public:
    static constexpr int rows = 12;
    static constexpr int lists = 4;

    explicit UserControl(int set);

    // Builds row control's code from its lists and stores it; changed is the
    // kind of the list the user changed, minus 1.
    void setUserFct(int control, int changed);
    // Shows row control's code in its lists.
    void setEdit(int control);

    Cparam* code(int control) const;

    const int set;
    UserList list[rows][lists];
    int pageScreen[rows] = {}; // the screen whose pages a kind-7 list shows
    // Called when a row's lists changed, to refill its boxes.
    std::function<void(int control)> onRowShown;

private:
    bool decode(int control, const char* code);
    bool decodeEncoder(int control, const char* code);
    bool decodeButton(int control, const char* code);
    bool decodePageJump(int control, const char* code);
    void show(int control, int n, int kind, int count, int selected);
};
