"""The help check on a small tree: clean, it passes; with one fault, it names the fault."""
import importlib.util
import pathlib
import sys
import tempfile
import unittest

loader = importlib.util.spec_from_file_location("check_help", sys.argv.pop(1))
check_help = importlib.util.module_from_spec(loader)
loader.loader.exec_module(check_help)

IDS = """
#define IDM_HELP_INDEX 2901
#define IDM_HELP_KEYBOARD 2902
#define HELP_EDITOR 3590
#define HELP_EXTRA 3599
"""
TOPICS = """
constexpr uint16_t HELP_CONTEXT_CLOSE = 2;
constexpr std::string_view kHelpContentsPage = "index.html";
constexpr std::array kHelpTopics{
    HelpTopic{IDM_HELP_INDEX, "index.html"},
    HelpTopic{IDM_HELP_KEYBOARD, "keys.html"},
    HelpTopic{HELP_EDITOR, "editor.html"},
    HelpTopic{HELP_EXTRA, "extra.html"},
};
"""
RC = """
IDA_MAIN ACCELERATORS
BEGIN
  VK_F1, IDM_HELP_INDEX, VIRTKEY
END
"""
WINDOW = """
int ShowHelp(uint16_t context);
bool OnCommand(int id) {
  switch (id) {
    case IDM_HELP_INDEX:
    case IDM_HELP_KEYBOARD: ShowHelp(static_cast<uint16_t>(id)); return true;
  }
  ShowHelp(2);
  return false;
}
"""
DIALOG = """
    case IDC_HELP_BUTTON: ShowHelp(HELP_EDITOR); return TRUE;
"""


def page(title, body):
    return ('<!DOCTYPE html><html lang="en"><head><title>%s</title>'
            '<link rel="stylesheet" href="style.css"></head><body><h1>%s</h1>%s</body></html>'
            % (title, title, body))


PAGES = {
    "index.html": page("Contents", '<a href="keys.html#arrows">Keys</a> <a href="editor.html">Editor</a>'
                                   ' <a href="extra.html">Extra</a> <img src="images/a.png" alt="A picture">'),
    "keys.html": page("Keys", '<h2 id="arrows">Arrows</h2><a href="index.html">Contents</a>'),
    "editor.html": page("Editor", '<a href="index.html">Contents</a>'),
    "extra.html": page("Extra", '<a href="index.html">Contents</a>'),
}


def make_tree(root, change=None):
    files = {
        "src/resources/caldesk_ids.h": IDS,
        "src/base/help_topics.h": TOPICS,
        "src/resources/caldesk.rc": RC,
        "src/shell/main_window.cpp": WINDOW,
        "src/dialogs/editor.cpp": DIALOG,
        "help/style.css": "body { margin: 0; }",
        "help/images/a.png": "not really a picture",
    }
    files.update({"help/" + k: v for k, v in PAGES.items()})
    if change:
        change(files)
    for name, text in files.items():
        if text is None:
            continue
        path = pathlib.Path(root) / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text, encoding="utf-8")


def edit(name, old, new):
    def change(files):
        assert old in files[name], (name, old)
        files[name] = files[name].replace(old, new)
    return change


def remove(name):
    def change(files):
        files[name] = None
    return change


CASES = [
    # (what is wrong, how the tree is changed, a text the report must hold)
    ("a dialog passes a context without a row",
     edit("src/dialogs/editor.cpp", "HELP_EDITOR", "3600"), "help context 3600 has no page"),
    ("a case label leads to a context without a row",
     edit("src/shell/main_window.cpp", "case IDM_HELP_INDEX:\n", "case IDM_HELP_INDEX:\n    case 2950:\n"),
     "help context 2950 has no page"),
    ("a HELP_ id without a row",
     edit("src/resources/caldesk_ids.h", "#define HELP_EXTRA 3599", "#define HELP_EXTRA 3599\n#define HELP_MORE 3598"),
     "help context 3598 has no page"),
    ("an accelerator sends a help command without a row",
     lambda files: (edit("src/resources/caldesk_ids.h", "#define IDM_HELP_KEYBOARD 2902",
                         "#define IDM_HELP_KEYBOARD 2902\n#define IDM_HELP_TIPS 2907")(files),
                    edit("src/resources/caldesk.rc", "  VK_F1,", "  VK_F2, IDM_HELP_TIPS, VIRTKEY\n  VK_F1,")(files)),
     "accelerator IDM_HELP_TIPS: help context 2907 has no page"),
    ("a row's page is missing", remove("help/editor.html"), "help/editor.html does not exist"),
    ("a link to a missing page", edit("help/index.html", 'href="editor.html"', 'href="editors.html"'),
     "link editors.html: no such file"),
    ("a link to a missing anchor", edit("help/index.html", "keys.html#arrows", "keys.html#letters"),
     "no id letters there"),
    ("a link out of the folder", edit("help/keys.html", 'href="index.html"', 'href="../index.html"'),
     "leaves the help folder"),
    ("a link to the web", edit("help/keys.html", 'href="index.html"', 'href="https://example.com/"'),
     "leaves the help folder"),
    ("a picture without alternative text", edit("help/index.html", ' alt="A picture"', ""),
     "images/a.png has no alternative text"),
    ("a missing picture", edit("help/index.html", "images/a.png", "images/b.png"), "no such file"),
    ("a page nothing links to", edit("help/index.html", ' <a href="extra.html">Extra</a>', ""),
     "extra.html: not reachable from index.html"),
    ("two h1 headings", edit("help/keys.html", '<h2 id="arrows">', '<h1>More</h1><h2 id="arrows">'),
     "keys.html: 2 h1 headings"),
    ("a page without language", edit("help/editor.html", ' lang="en"', ""), "editor.html: no lang"),
]


class HelpCheck(unittest.TestCase):
    def test_a_clean_tree_passes(self):
        with tempfile.TemporaryDirectory() as root:
            make_tree(root)
            self.assertEqual([], check_help.check(root))

    def test_each_fault_is_named(self):
        for what, change, expected in CASES:
            with self.subTest(what), tempfile.TemporaryDirectory() as root:
                make_tree(root, change)
                problems = check_help.check(root)
                self.assertTrue(any(expected in p for p in problems), "%s: %s" % (what, problems))


if __name__ == "__main__":
    unittest.main()
