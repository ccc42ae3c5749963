#pragma once
// Resource identifiers of the Go To Date and Preferences dialogs of caldesk.exe.

// Dialogs
#define IDD_GOTO_DATE 1008
#define IDD_PREFERENCES 1009

// Controls shared by both dialogs
#define IDC_HELP_BUTTON 8

// Controls of Go To Date
#define IDC_GOTO_DATE 1800
#define IDC_GOTO_TODAY 1801

// Controls of Preferences: the initial mode radio buttons are 1000 + mode, 1005 "Last"
#define IDC_INITIAL_MODE_FIRST 1000
#define IDC_INITIAL_MODE_LAST 1005
#define IDC_INITIAL_ANIMATION 1810
#define IDC_SECONDARY_ANIMATION 1811
#define IDC_ICON_ANIMATION 1812
#define IDC_SHOW_MONTH_EVENTS 1820

// Help contexts of the dialogs' Help buttons
#define HELP_GOTO_DATE 3592
#define HELP_PREFERENCES 3593
