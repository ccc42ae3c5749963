#pragma once
// The program's private window messages, notifications and child ids, each declared once
// here and used by name by the window that handles it and by every window that sends it.
// Numbers are plain unsigned values (UINT on Windows), so no part needs <windows.h> for
// them.

// The main window.
constexpr unsigned MWM_OPENFILE = 0x0400 + 2;  // WM_USER + 2 (1026): open the event file at lParam
constexpr unsigned MWM_ANIMDONE = 6120;        // the start-up animation has ended
constexpr unsigned VWM_QUERYFOCUS = 5120;      // asks the Theme view whether it takes the focus

// The animated event icon "animicon".
constexpr unsigned AIM_STEP = 5121;     // draw the next frame at once and advance
constexpr unsigned AIM_SETICON = 5123;  // wParam: icon number; the caller repaints

// The event list "xlistbox": messages it accepts (LB_SETCURSEL, LB_GETCURSEL and
// LB_GETCOUNT go to the inner list) and notifications to its parent, whose lParam is
// the control's day.
constexpr unsigned XLM_SETDAY = 5220;         // lParam: the day; refills the list
constexpr unsigned XLM_GETDAY = 5221;         // result: the day shown
constexpr unsigned XLN_CAPTIONDBLCLK = 5222;  // wParam: the control's child id
constexpr unsigned XLN_ACTIVATE = 5223;       // wParam: the control's child id
constexpr unsigned XLN_OPEN = 5224;           // wParam: line index, 0xFFFF for none
constexpr unsigned XLN_SELCHANGE = 5225;      // wParam: line index
constexpr int kXListInnerListId = 10;         // the inner list box of a control

// A day page "fdaymode" of Day mode: messages, and notifications to the book shell whose
// lParam is always the page's day.
constexpr unsigned FDM_SETDAY = 5320;         // lParam: the day; stores it and refills the list
constexpr unsigned FDM_GETDAY = 5321;         // result: the page's day
constexpr unsigned FDN_CAPTIONDBLCLK = 5322;  // wParam: the page's child id
constexpr unsigned FDN_ACTIVATE = 5323;       // wParam: the page's child id
constexpr unsigned FDN_OPEN = 5324;           // wParam: line index, -1 for an empty list
constexpr unsigned FDN_SELCHANGE = 5325;      // wParam: line index
constexpr int kDayLeftPageId = 200, kDayRightPageId = 201;  // the pages in their shell
constexpr int kDayPageListId = 12;                          // a page's event list
constexpr int kDayFirstIconId = 1000;  // the icon of line k is child 1000 + k of the list

// Week mode: the event lists of the seven days in the book shell.
constexpr int kWeekFirstListId = 300;  // list 300 + k shows weekday k (0 = Monday)
constexpr int kWeekListCount = 7;

// The spin control "xspinbtn": messages, its notifications posted to the parent (wParam:
// the control; lParam: its id), its scroll bar.
constexpr unsigned XSN_CHANGED = 5420;    // a change typed in a field
constexpr unsigned XSN_FIELDLEFT = 5425;  // a field lost the focus and was validated; its value is whole
constexpr unsigned XSM_SETVALUE = 5421;  // lParam: CalendarDate* (nullptr: revalidate), or time
constexpr unsigned XSM_GETVALUE = 5422;  // lParam: CalendarDate* to fill; time: the result
constexpr unsigned XSM_TABFROM = 5423;   // wParam: the child where Tab was pressed
constexpr unsigned XSM_SETFIELD = 5424;  // wParam: field code; lParam nonzero: take the focus
constexpr int kSpinScrollBarId = 20;
