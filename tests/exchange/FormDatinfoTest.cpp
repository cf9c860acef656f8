/*
 * Tests FormDatinfo, a dialog that shows the data file's name, folder, size and last write time,
 * and lets the user edit the card index's description. The fixture writes a 2048-byte
 * "kartei.nhn", points WFileInfo at it, sets the description "Alt", and builds the form with a
 * CountedRecords recorder that counts recorded changes. A description reaches the data only
 * through cb_apply; cb_ok alone keeps the old one. run shows the form with driveModal and returns
 * Create's result.
 */
#include "exchange/FormDatinfo.h"

#include "controls/ExtendedRTB.h"
#include "data/WFileInfo.h"
#include "exchange/ExchangeFixture.h"
#include "support/CountedRecords.h"
#include "support/FileBytes.h"

#include <QLabel>

namespace {

class FormDatinfoTest : public ExchangeFixture
{
protected:
    FormDatinfoTest()
    {
        writeFileBytes(file("kartei.nhn"), QByteArray(2048, 'x'));
        info.SetFile(file("kartei.nhn"));
        data.SetDescription("Alt");
        form.SetSettingsFile(settingsFile());
    }
    int run(const std::function<void()>& drive)
    {
        return driveModal([this] { return form.Create(&owner); }, [drive](QDialog*) { drive(); });
    }
    ExtendedRTB* description() { return child<ExtendedRTB>(&form, "rtb_1"); }

    WFileInfo info;
    fixtures::CountedRecords records;
    FormDatinfo form{records.recorder()};
};

TEST_F(FormDatinfoTest, ShowsTheFileFacts)
{
    form.SetData(&info, &data);
    run([&] {
        EXPECT_EQ(form.windowTitle(), "Dateiinformationen");
        EXPECT_EQ(child<QLineEdit>(&form, "textb_1")->text(), "kartei.nhn");
        EXPECT_EQ(child<QLineEdit>(&form, "textb_ort")->text(), dir.path() + "/");
        // 2048 bytes shows as 2.00 KBytes, which means 1024 bytes to the K.
        EXPECT_EQ(child<QLabel>(&form, "label_size")->text(), "2.00 KBytes (2048 Bytes)");
        EXPECT_EQ(child<QLabel>(&form, "label_twrite")->text(), info.GetLastWriteTimeText());
        EXPECT_FALSE(child<QPushButton>(&form, "cb_apply")->isEnabled());
        EXPECT_EQ(description()->GetText(), "Alt");
        EXPECT_GE(form.minimumWidth(), form.width());
        click(&form, "cb_ok");
    });
    EXPECT_FALSE(form.descriptionChanged);
}

TEST_F(FormDatinfoTest, OnlyAnAppliedDescriptionReachesTheCardIndex)
{
    form.SetData(&info, &data);
    // Closing with OK without applying returns 0 and leaves the description and descriptionChanged
    // untouched.
    EXPECT_EQ(run([&] {
                  description()->SetText("Neu\nzweite Zeile");
                  EXPECT_TRUE(child<QPushButton>(&form, "cb_apply")->isEnabled());
                  click(&form, "cb_ok");
              }),
              0);
    EXPECT_EQ(data.GetDescription(), "Alt");
    EXPECT_FALSE(form.descriptionChanged);

    // SetData is called again before the second run so the form starts from the stored
    // description.
    form.SetData(&info, &data);
    run([&] {
        description()->SetText("Neu\nzweite Zeile");
        click(&form, "cb_apply");
        EXPECT_FALSE(child<QPushButton>(&form, "cb_apply")->isEnabled());
        description()->SetText("verworfen");
        click(&form, "cb_ok");
    });
    // The applied text is stored with CR LF line ends. The later edit "verworfen" was never
    // applied, so OK drops it.
    EXPECT_EQ(data.GetDescription(), "Neu\r\nzweite Zeile");
    EXPECT_TRUE(form.descriptionChanged);
    EXPECT_EQ(records.count, 1) << "only the applied description is recorded";
}

TEST_F(FormDatinfoTest, TheDescriptionTakesTheMainFontAndColour)
{
    makeSettingsFile();
    // MainSchrift is read as size, then name. BackColor "10 20" lacks a third value, which comes
    // out as blue 0.
    writeFileBytes(settingsFile(), "[Einstellungen]\r\nMainSchrift=14.Courier New\r\nBackColor=10 20\r\n");
    form.SetData(&info, &data);
    run([&] {
        EXPECT_EQ(description()->font().pointSize(), 14);
        EXPECT_EQ(description()->palette().color(QPalette::Base), QColor(10, 20, 0));
        click(&form, "cb_ok");
    });
}

}  // namespace
