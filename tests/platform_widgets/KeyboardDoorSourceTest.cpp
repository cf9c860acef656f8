// The program's code moves the keyboard and raises its windows only through the one door
// (KeyboardFocus, with FocusReturn for the raise that follows its answer): a call elsewhere would
// take the keyboard from the program the user works in, whatever the door decides. Read from the
// source tree, comments and texts left out.
#include "support/FileBytes.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

enum class Texts {
    Kept,    // string literals stay: what the code names
    Blanked  // string and character literals become blanks: what the code calls
};

bool isNamePart(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// The end of the literal opened by the quote at `from`, past its closing quote.
std::size_t quotedEnd(const std::string& text, std::size_t from)
{
    const char quote = text[from];
    std::size_t at = from + 1;
    while (at < text.size() && text[at] != quote && text[at] != '\n')
        at += text[at] == '\\' ? 2 : 1;
    return std::min(at + 1, text.size());
}

// The end of the raw string literal R"delimiter(...)delimiter" whose quote is at `from`.
std::size_t rawEnd(const std::string& text, std::size_t from)
{
    const std::size_t open = text.find('(', from);
    if (open == std::string::npos)
        return text.size();
    const std::string close = ')' + text.substr(from + 1, open - from - 1) + '"';
    const std::size_t end = text.find(close, open);
    return end == std::string::npos ? text.size() : end + close.size();
}

// `text` with its comments (and, as asked, its literals) blanked; the line breaks stay, so an offset
// keeps its line.
std::string codeOf(const std::string& text, Texts texts)
{
    std::string code = text;
    const auto blank = [&code](std::size_t from, std::size_t to) {
        for (std::size_t at = from; at < to; ++at)
            if (code[at] != '\n')
                code[at] = ' ';
    };
    std::size_t at = 0;
    while (at < text.size()) {
        const char previous = at > 0 ? text[at - 1] : '\n';
        std::size_t end = at + 1;
        if (text.compare(at, 2, "//") == 0) {
            end = std::min(text.find('\n', at), text.size());
            blank(at, end);
        } else if (text.compare(at, 2, "/*") == 0) {
            const std::size_t close = text.find("*/", at + 2);
            end = close == std::string::npos ? text.size() : close + 2;
            blank(at, end);
        } else if (text.compare(at, 2, "R\"") == 0 && !isNamePart(previous)) {
            end = rawEnd(text, at + 1);
            if (texts == Texts::Blanked)
                blank(at, end);
        } else if (text[at] == '"' || (text[at] == '\'' && std::isdigit(static_cast<unsigned char>(previous)) == 0)) {
            end = quotedEnd(text, at);  // a quote after a digit separates digits
            if (texts == Texts::Blanked)
                blank(at, end);
        }
        at = end;
    }
    return code;
}

// The calls that move the keyboard or a window in the stacking order, by the name the door's table
// below uses. A widget's raise() is called on a widget, named as a member (&QWidget::raise) or
// called bare in a widget's own function: never with a signal, as the C library's raise is.
const std::vector<std::pair<const char*, QRegularExpression>>& keyboardCalls()
{
    static const std::vector<std::pair<const char*, QRegularExpression>> calls{
        {"activateWindow", QRegularExpression(QStringLiteral("\\bactivateWindow\\b"))},
        {"requestActivate", QRegularExpression(QStringLiteral("\\brequestActivate\\b"))},
        {"xcb_set_input_focus", QRegularExpression(QStringLiteral("\\bxcb_set_input_focus(?:_checked)?\\b"))},
        {"raise", QRegularExpression(QStringLiteral("(?:\\.|->|\\bQ\\w*::)\\s*raise\\b|(?<![\\w:.>])raise\\s*\\(\\s*\\)"))},
    };
    return calls;
}

struct Call {
    std::string name;
    int line;
};

// The keyboard calls in `source`, in order.
std::vector<Call> keyboardCallsIn(const std::string& source)
{
    const QString code = QString::fromStdString(codeOf(source, Texts::Blanked));
    std::vector<Call> found;
    for (const auto& [name, pattern] : keyboardCalls()) {
        for (auto it = pattern.globalMatch(code); it.hasNext();) {
            const qsizetype offset = it.next().capturedStart();
            found.push_back({name, int(code.left(offset).count(u'\n')) + 1});
        }
    }
    return found;
}

// The door, file by file (relative to src/), and the calls each may make.
struct Allowed {
    const char* file;
    const char* call;
    const char* why;
};
const Allowed kDoor[] = {
    {"platform/widgets/KeyboardFocus.cpp", "activateWindow",
     "the door: offscreen Qt activates, and Qt's own request carries the act's time it was given"},
    {"platform/widgets/KeyboardFocus.cpp", "xcb_set_input_focus",
     "the door: moves the X input focus itself, at the user's act's time, under the server grab"},
    {"platform/widgets/FocusReturn.cpp", "raise",
     "raises a window only after the door gave it the keyboard, or one shown without it"},
    {"platform/widgets/OwnActivationEcho.cpp", "xcb_set_input_focus",
     "puts the focus back where it was after Qt moved it into a held window by itself"},
};

bool allowed(const QString& file, const std::string& call)
{
    for (const Allowed& door : kDoor)
        if (file == QLatin1String(door.file) && call == door.call)
            return true;
    return false;
}

QString sourceFolder()
{
    return QStringLiteral(NH_SOURCE_DIR "/src");
}

// Every C++ file of src/: its path relative to src/ and its text.
std::vector<std::pair<QString, std::string>> programSources()
{
    const QDir src(sourceFolder());
    std::vector<std::pair<QString, std::string>> sources;
    for (QDirIterator it(src.path(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString path = it.next();
        sources.emplace_back(src.relativeFilePath(path), readFileBytes(path).toStdString());
    }
    return sources;
}

// The scanner itself, on the forms a call takes and the words that only look like one.
TEST(KeyboardDoorSource, FindsEveryFormOfACallAndNothingInCommentsOrTexts)
{
    struct Row {
        const char* name;
        const char* source;
        std::vector<std::string> calls;
    };
    const Row rows[] = {
        {"a widget raised", "window->raise();", {"raise"}},
        {"a widget object raised", "window.raise ();", {"raise"}},
        {"a widget raising itself", "if (open)\n    raise();", {"raise"}},
        {"raise as a slot", "connect(a, &A::done, b, &QWidget::raise);", {"raise"}},
        {"a window activated", "dialog->activateWindow();", {"activateWindow"}},
        {"a native window activated", "handle->requestActivate();", {"requestActivate"}},
        {"the X focus moved", "xcb_set_input_focus(x, 1, w, t);", {"xcb_set_input_focus"}},
        {"the X focus moved, checked", "xcb_set_input_focus_checked(x, 1, w, t);", {"xcb_set_input_focus"}},
        {"a signal raised", "std::raise(SIGTERM);\n::raise(SIGINT);\nraise(SIGHUP);", {}},
        {"names that contain the word", "raiseLevel(); count.raised = 1; activateWindows();", {}},
        {"comments", "// window->raise();\n/* w->activateWindow();\n x.raise(); */", {}},
        {"texts", "say(\"w->raise(); // \"); c = '\\''; s = R\"(activateWindow())\";", {}},
        {"a call after a text with a comment's marks", "s = \"/*\"; w->raise(); t = \"*/\";", {"raise"}},
        {"a digit separator", "n = 1'000; w.raise();", {"raise"}},
    };
    for (const Row& row : rows) {
        std::vector<std::string> found;
        for (const Call& call : keyboardCallsIn(row.source))
            found.push_back(call.name);
        EXPECT_EQ(found, row.calls) << row.name;
    }
}

TEST(KeyboardDoorSource, NothingButTheDoorMovesTheKeyboardOrRaisesAWindow)
{
    const auto sources = programSources();
    ASSERT_GT(sources.size(), 100u) << "no source tree at " << sourceFolder().toStdString();
    std::set<std::pair<QString, std::string>> used;
    for (const auto& [file, text] : sources) {
        for (const Call& call : keyboardCallsIn(text)) {
            if (allowed(file, call.name))
                used.emplace(file, call.name);
            else
                ADD_FAILURE() << file.toStdString() << ':' << call.line << " calls " << call.name
                              << " outside the keyboard's door (KeyboardFocus::Give, FocusReturn::Activate or ShowInFront)";
        }
    }
    // The door's list stays as short as the door.
    for (const Allowed& door : kDoor)
        EXPECT_TRUE(used.count({QLatin1String(door.file), door.call}) == 1)
            << door.file << " no longer calls " << door.call << ": drop it from the door's list";
}

// The window manager's active window is named once, where the connection keeps its atoms.
TEST(KeyboardDoorSource, TheActiveWindowIsNamedOnlyByTheConnection)
{
    const QString owner = QStringLiteral("platform/widgets/XConnection.cpp");
    int named = 0;
    for (const auto& [file, text] : programSources()) {
        if (codeOf(text, Texts::Kept).find("\"_NET_ACTIVE_WINDOW\"") == std::string::npos)
            continue;
        ++named;
        EXPECT_EQ(file.toStdString(), owner.toStdString()) << " names _NET_ACTIVE_WINDOW: use XConnection::ActiveWindowAtom";
    }
    EXPECT_EQ(named, 1);
}

}  // namespace
