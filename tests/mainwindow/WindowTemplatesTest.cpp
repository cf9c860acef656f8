// Every window template, at its template size and at the smallest size its window allows, with the
// default font: each enabled control takes a click at its centre (no control later in the template
// lies over it), and each caption, label, title and column heading shows whole. One row per template
// (the table is generated from src/resources/*.ui); a window whose own opening changes what its
// template shows is opened as that window (TemplateWindows).
#include "TemplateWindows.h"
#include "WindowChecks.h"
#include "WindowTemplateList.h"

#include "platform/widgets/MessageBoxHook.h"

#include <QDialog>

#include <gtest/gtest.h>

#include <string>

// Found by the argument's namespace: a row prints as its name.
void PrintTo(const WindowTemplateLoader& row, std::ostream* os)
{
    *os << row.name;
}

namespace {

class WindowTemplatesTest : public ::testing::TestWithParam<WindowTemplateLoader>
{
protected:
    // The faults `check` finds at the window's template size and at its least size.
    QStringList atBothSizes(const std::function<QStringList(QWidget*)>& check)
    {
        QStringList found;
        bool opened = false;
        const QString name = QString::fromLatin1(GetParam().name);
        EXPECT_TRUE(templatewindows::open(name, [&](QWidget* window) {
            opened = true;
            found = windowchecks::atTemplateAndLeastSize(window, check);
        }));
        EXPECT_TRUE(opened) << "the window did not open";
        return found;
    }

    MessageBoxHook boxes;
};

TEST_P(WindowTemplatesTest, EveryEnabledControlTakesAClickAtItsCentre)
{
    const QStringList faults = atBothSizes(windowchecks::uncoveredControlFaults);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

TEST_P(WindowTemplatesTest, EveryCaptionFitsItsControl)
{
    const QStringList faults = atBothSizes(windowchecks::captionFaults);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Templates, WindowTemplatesTest, ::testing::ValuesIn(kWindowTemplates),
                         [](const ::testing::TestParamInfo<WindowTemplateLoader>& info) {
                             return std::string(info.param.name);
                         });

// A real window for a template that is gone would check nothing.
TEST(WindowTemplateTablesTest, NameOnlyTemplatesThatExist)
{
    const QStringList templates = templatewindows::templateNames();
    for (const QString& name : templatewindows::realWindowNames())
        EXPECT_TRUE(templates.contains(name)) << name.toStdString();
}

}  // namespace
