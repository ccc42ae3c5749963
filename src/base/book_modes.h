#pragma once
// The book's five modes, the kinds of request a view is shown with, the directions of
// date stepping and the child ids of the five views in the main window.

constexpr int MODE_THEME = 0, MODE_DAY = 1, MODE_WEEK = 2, MODE_MONTH = 3, MODE_YEAR = 4;
constexpr int SMK_SWITCH = 0, SMK_NEWDAY = 1, SMK_EVENTS = 2, SMK_COLORS = 3,
              SMK_OPTIONS = 4, SMK_INTL = 5;
constexpr int STEP_NEXT = 1, STEP_PREVIOUS = 2;
constexpr int VIEW_ID_BASE = 1000;  // the view of mode m is child VIEW_ID_BASE + m
