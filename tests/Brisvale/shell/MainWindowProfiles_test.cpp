// The main window's flows with people who have no e-mail: each finds the profile chosen by its
// row, and the questions and lists tell such people apart.
#include "Brisvale/pages/DataController.h"
#include "Brisvale/pages/FEV1Controller.h"
#include "Brisvale/pages/PEFController.h"
#include "Brisvale/pages/TrafficLightsController.h"
#include "Brisvale/records/ConditionProcess.h"
#include "Brisvale/records/CurrentProfile.h"
#include "Brisvale/reports/ExportFileController.h"
#include "Brisvale/shell/ConnectionPFM.h"
#include "Brisvale/shell/MyNSTableRowView.h"
#include "Brisvale/shell/ProfileController.h"
#include "Brisvale/shell/SettingsController.h"
#include "Brisvale/shell/UserListController.h"
#include "Brisvale/shell/UserTableViewController.h"
#include "Brisvale/shell/ViewController.h"

#include "Brisvale/reports/ReportTestSupport.h"
#include "MeterTestSupport.h"

#include "ChartEngine/data/ChartData.h"
#include "ChartEngine/data/ChartDataEntry.h"
#include "ChartEngine/data/ChartDataSetProtocol.h"
#include "ChartEngine/views/LineChartView.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlRecord>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <algorithm>
#include <functional>

namespace {

struct Person {
    QString name;
    std::optional<QString> email;
    std::optional<QDate> birth;
    qint32 best = 0;
    QList<qint32> pefs; // one reading each, on the 1st, 2nd, ... of November 2026 at 8:00
};

// The readings the meter holds in every download below; 655 is above every stored best value.
const QList<qint32> meterPefs{633, 644, 655};

QString cellText(const QVariant& value)
{
    return value.isNull() ? QStringLiteral("NULL") : value.toString();
}

QString rowText(const QSqlRecord& record)
{
    QStringList cells;
    for (int column = 0; column < record.count(); ++column) {
        cells << cellText(record.value(column));
    }
    return cells.join(QLatin1Char('|'));
}

// The whole store: each profile's row and its readings' rows, by the profile's row. A reading
// whose owner is no stored profile shows under a row of its own.
QMap<qint64, QStringList> storeContents()
{
    QMap<qint64, QStringList> contents;
    const QString connection = QStringLiteral("contents");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(StoreFile::filePath());
        EXPECT_TRUE(db.open());
        QSqlQuery profiles(db);
        EXPECT_TRUE(profiles.exec(QStringLiteral("SELECT * FROM Profile ORDER BY id")));
        while (profiles.next()) {
            contents[profiles.value(0).toLongLong()] << rowText(profiles.record());
        }
        QSqlQuery readings(db);
        EXPECT_TRUE(readings.exec(QStringLiteral("SELECT * FROM PFM ORDER BY id")));
        while (readings.next()) {
            contents[readings.value(QStringLiteral("accountID")).toLongLong()] << rowText(readings.record());
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return contents;
}

QVariant profileValue(qint64 row, const char* column)
{
    return rawStoreQuery(QStringLiteral("SELECT %1 FROM Profile WHERE id = %2").arg(QLatin1String(column)).arg(row));
}

// The PEF values stored for a profile, in ascending order.
QList<qint32> storedPefs(qint64 row)
{
    QList<qint32> pefs;
    const QString connection = QStringLiteral("pefs");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(StoreFile::filePath());
        EXPECT_TRUE(db.open());
        QSqlQuery query(db);
        EXPECT_TRUE(query.exec(QStringLiteral("SELECT pefValue FROM PFM WHERE accountID = %1 ORDER BY pefValue").arg(row)));
        while (query.next()) {
            pefs << query.value(0).toInt();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return pefs;
}

// The numbers of a text that are PEF values of one of the people (three digits, standing alone).
QList<qint32> pefsIn(const QString& text, const QList<qint32>& candidates)
{
    QList<qint32> found;
    for (const qint32 pef : candidates) {
        const QRegularExpression alone(QStringLiteral("(?<![\\d.])%1(?![\\d])").arg(pef));
        if (text.contains(alone)) {
            found << pef;
        }
    }
    return found;
}

// The widget of that class now shown (the download popover, which has no meta-object of its own).
template <typename T>
T* shown()
{
    for (QWidget* widget : QApplication::allWidgets()) {
        if (auto* found = dynamic_cast<T*>(widget); found && found->isVisible()) {
            return found;
        }
    }
    return nullptr;
}

QDateTime november(int day)
{
    return QDateTime(QDate(2026, 11, day), QTime(8, 0));
}

}

class MainWindowProfiles : public MeterTest {
protected:
    void TearDown() override
    {
        window.reset();
        MeterTest::TearDown();
    }

    static ProfilePtr store(const Person& person)
    {
        StoreContext& context = viewContext();
        ProfilePtr profile = context.insertProfile();
        profile->email = person.email;
        profile->name = person.name.isNull() ? std::nullopt : std::optional(person.name);
        profile->best_Value = person.best;
        profile->date_format = 2;
        if (person.birth) {
            profile->birthday = Timestamp::fromDateTime(QDateTime(*person.birth, QTime(0, 0)));
        }
        for (qsizetype i = 0; i < person.pefs.size(); ++i) {
            PFMPtr reading = context.insertReading(profile);
            reading->pefValue = person.pefs.at(i);
            reading->fev1Value = static_cast<float>(person.pefs.at(i)) / 100.0f;
            reading->measureDate = Timestamp::fromDateTime(november(static_cast<int>(i) + 1));
        }
        EXPECT_TRUE(context.save().ok());
        return profile;
    }

    // The window as Brisvale starts it, on the overview, with the profile current.
    void start(const ProfilePtr& current)
    {
        CurrentProfile::remember(*current);
        UserDefaultHelper::setRegion(QStringLiteral("Other"));
        window = std::make_unique<ViewController>(manager);
        drain();
    }

    // Brisvale quits and starts again.
    void restart()
    {
        window.reset();
        drain();
        closeViewContext();
        window = std::make_unique<ViewController>(manager);
        drain();
    }

    ProfileController* profilePage()
    {
        window->ProfileBtn->click();
        drain();
        return window->profilePage();
    }

    // Switch Profile on the profile page, picking the row of the profile.
    void switchTo(qint64 row)
    {
        profilePage()->findChild<QPushButton*>(QStringLiteral("UserListBtn"))->click();
        auto* list = window->profilePage()->findChild<UserListController*>();
        ASSERT_NE(list, nullptr);
        const auto at = std::find_if(list->users().cbegin(), list->users().cend(),
                                     [row](const ProfilePtr& user) { return user->objectID() == row; });
        ASSERT_NE(at, list->users().cend());
        list->shouldSelectRow(static_cast<int>(at - list->users().cbegin()));
        list->findChild<QPushButton*>(QStringLiteral("ChangeUserBtn"))->click();
        drain();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(UserDefaultHelper::profileId(), row);
    }

    // Sync, the row of the profile in the chooser, Yes; the meter's maximum is adopted, read back
    // and told; the readings are stored and told.
    void downloadInto(qint64 row)
    {
        meter->setReadings({TavrendelPFMReading{meterPefs[0], 6.33f, 2026, 11, 28, 9, 0},
                            TavrendelPFMReading{meterPefs[1], 6.44f, 2026, 11, 29, 9, 0},
                            TavrendelPFMReading{meterPefs[2], 6.55f, 2026, 11, 30, 9, 0}});
        window->synceBtn->click();
        drain();
        ConnectionPFM* chooser = window->meterDialogue()->userSheet();
        ASSERT_NE(chooser, nullptr);
        const auto at = std::find_if(chooser->users().cbegin(), chooser->users().cend(),
                                     [row](const ProfilePtr& user) { return user->objectID() == row; });
        ASSERT_NE(at, chooser->users().cend());
        chooser->shouldSelectRow(static_cast<int>(at - chooser->users().cbegin()));
        script.answer(Alert::firstButton); // the best value read back
        script.answer(Alert::firstButton); // the readings stored
        chooser->YesHandler();
        drain();
        waitPastDelay();
    }

    void answering(int response, QAbstractButton* button)
    {
        script.answer(response);
        button->click();
        drain();
    }

    void setBestValue(qint64 row)
    {
        switchTo(row);
        window->DataBtn->click();
        window->dataPage()->PefButton->click();
        window->dataPage()->TrafficLightSettings->click();
        const QPointer<TrafficLightsController> sheet = window->dataPage()->bestValueSheet();
        ASSERT_NE(sheet, nullptr);
        sheet->findChild<QLineEdit*>(QStringLiteral("BestValueTextField"))->setText(QStringLiteral("555"));
        script.answer(Alert::firstButton); // the value read back
        answering(Alert::firstButton, sheet->findChild<QPushButton*>(QStringLiteral("SendBestValue_Btn")));
        if (sheet) {
            sheet->close();
        }
        drain();
    }

    void renameProfile(qint64 row)
    {
        switchTo(row);
        auto* name = profilePage()->findChild<QLineEdit*>(QStringLiteral("NameField"));
        name->setText(name->text() + QStringLiteral(" R"));
        answering(Alert::firstButton, window->profilePage()->findChild<QPushButton*>(QStringLiteral("SaveBtn")));
    }

    void deleteProfile(qint64 row)
    {
        switchTo(row);
        answering(Alert::firstButton, profilePage()->findChild<QPushButton*>(QStringLiteral("DeleteBtn")));
    }

    // The date format "YYYY.MM.DD" (row 3) saved on the settings page.
    void saveSettings(qint64 row)
    {
        switchTo(row);
        window->SettingsBtn->click();
        drain();
        QComboBox* dates = window->settingsPage()->DateFormatPopUp;
        dates->setCurrentIndex(3);
        emit dates->activated(3);
        answering(Alert::firstButton, window->settingsPage()->Save_Btn);
    }

    // The text of the report the download popover writes with the button of that name.
    QString report(qint64 row, const char* button)
    {
        switchTo(row);
        window->DataBtn->click();
        drain();
        window->dataPage()->DownloadBtn->click();
        auto* popover = shown<ExportFileController>();
        if (!popover) {
            ADD_FAILURE() << "no download popover";
            return QString();
        }
        const QTemporaryDir folder;
        script.answerPath(folder.path());
        answering(Alert::firstButton, popover->findChild<QPushButton*>(QLatin1String(button)));
        const QStringList files = QDir(folder.path()).entryList(QDir::Files);
        if (files.size() != 1) {
            ADD_FAILURE() << "reports written: " << files.size();
            return QString();
        }
        const QString path = QDir(folder.path()).filePath(files.first());
        if (path.endsWith(QLatin1String(".pdf"))) {
            return popplerOutput(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
        }
        QFile csv(path);
        EXPECT_TRUE(csv.open(QIODevice::ReadOnly));
        return QString::fromUtf8(csv.readAll());
    }

    // The y values of the chart's entries, whole, in ascending order.
    static QList<qint32> chartValues(const ReadingsChartPage& page, double scale)
    {
        QList<qint32> values;
        const auto set = page.chartView->data()->dataSetAtIndex(0);
        for (int i = 0; set && i < set->entryCount(); ++i) {
            values << qRound(set->entryForIndex(i)->y() * scale);
        }
        std::sort(values.begin(), values.end());
        return values;
    }

    std::unique_ptr<ViewController> window;
    // What the last report or charts showed.
    QString reportText;
    QList<qint32> chartPefs;
    QList<qint32> chartFev1s;
};

// Each flow runs with two people, the other one current at first, and every reading and value
// goes to the profile chosen, and nowhere else: all else in the store stays as it was. The
// people: both without an e-mail (none, or an empty one, or one of each), and one with an empty
// e-mail beside one with an e-mail. A download found the chosen profile again by its e-mail: with
// two people without one it stored the readings and the best value with the first of them, and
// made that one current.
TEST_F(MainWindowProfiles, EveryFlowReachesTheProfileChosenByItsRow)
{
    const struct {
        const char* name;
        std::optional<QString> annEmail;
        std::optional<QString> benEmail;
    } stores[] = {
        {"both without an e-mail", std::nullopt, std::nullopt},
        {"both with an empty e-mail", QString(""), QString("")},
        {"one without, one empty", std::nullopt, QString("")},
        {"one empty, one with an e-mail", QString(""), QStringLiteral("ben@x")},
    };
    using Check = std::function<void(qint64 chosen, const QList<qint32>& pefs, const QList<qint32>& others)>;
    const auto unchanged = [](const QStringList& before, const QStringList& after) { EXPECT_EQ(after, before); };
    const struct {
        const char* name;
        std::function<void(qint64)> run;
        // The chosen profile's rows before and after (for the flows that change nothing), and what
        // the flow shows of it.
        std::function<void(const QStringList&, const QStringList&)> chosenRows;
        Check shows;
    } flows[] = {
        {"download", [this](qint64 row) { downloadInto(row); }, {},
         [](qint64 chosen, const QList<qint32>& pefs, const QList<qint32>&) {
             QList<qint32> expected = pefs + meterPefs;
             std::sort(expected.begin(), expected.end());
             EXPECT_EQ(storedPefs(chosen), expected);
             EXPECT_EQ(profileValue(chosen, "best_Value").toInt(), meterPefs.last());
             EXPECT_EQ(UserDefaultHelper::profileId(), chosen) << "the receiving profile is current";
             EXPECT_EQ(ConditionProcess::queryReadings()->profile->objectID(), chosen);
         }},
        {"best-value sheet", [this](qint64 row) { setBestValue(row); }, {},
         [](qint64 chosen, const QList<qint32>&, const QList<qint32>&) {
             EXPECT_EQ(profileValue(chosen, "best_Value").toInt(), 555);
             EXPECT_EQ(profileValue(chosen, "best_Value_Type").toInt(), 1);
         }},
        {"profile save", [this](qint64 row) { renameProfile(row); }, {},
         [](qint64 chosen, const QList<qint32>&, const QList<qint32>&) {
             EXPECT_TRUE(profileValue(chosen, "name").toString().endsWith(QLatin1String(" R")));
         }},
        {"profile delete", [this](qint64 row) { deleteProfile(row); }, {},
         [](qint64 chosen, const QList<qint32>&, const QList<qint32>&) {
             EXPECT_FALSE(profileValue(chosen, "id").isValid());
             EXPECT_NE(UserDefaultHelper::profileId(), chosen);
         }},
        {"settings save", [this](qint64 row) { saveSettings(row); }, {},
         [](qint64 chosen, const QList<qint32>&, const QList<qint32>&) {
             EXPECT_EQ(profileValue(chosen, "date_format").toInt(), 3);
         }},
        {"CSV report",
         [this](qint64 row) { reportText = report(row, "CSV_Btn"); }, unchanged,
         [this](qint64, const QList<qint32>& pefs, const QList<qint32>& others) {
             EXPECT_EQ(pefsIn(reportText, pefs + others), pefs);
         }},
        {"PDF report",
         [this](qint64 row) { reportText = report(row, "PDF_Btn"); }, unchanged,
         [this](qint64, const QList<qint32>& pefs, const QList<qint32>& others) {
             EXPECT_EQ(pefsIn(reportText, pefs + others), pefs);
         }},
        {"charts",
         [this](qint64 row) {
             switchTo(row);
             window->DataBtn->click();
             window->dataPage()->PefButton->click();
             drain();
             chartPefs = chartValues(*window->dataPage()->pefView, 1.0);
             window->dataPage()->Fev1Button->click();
             drain();
             chartFev1s = chartValues(*window->dataPage()->fev1View, 100.0);
         },
         unchanged,
         [this](qint64, const QList<qint32>& pefs, const QList<qint32>&) {
             EXPECT_EQ(chartPefs, pefs);
             EXPECT_EQ(chartFev1s, pefs) << "each FEV1 is its PEF in hundredths";
         }},
        {"restart",
         [this](qint64 row) {
             switchTo(row);
             restart();
         },
         unchanged,
         [](qint64 chosen, const QList<qint32>& pefs, const QList<qint32>&) {
             EXPECT_EQ(UserDefaultHelper::profileId(), chosen);
             const std::optional<ConditionReturnInfo> shown = ConditionProcess::queryReadings();
             ASSERT_TRUE(shown);
             EXPECT_EQ(shown->profile->objectID(), chosen);
             EXPECT_EQ(shown->pfm.size(), pefs.size());
         }},
    };
    const QList<qint32> annPefs{311, 312, 313, 314, 315, 316};
    const QList<qint32> benPefs{522, 523, 524};
    for (const auto& people : stores) {
        for (const auto& flow : flows) {
            for (const bool chooseBen : {false, true}) {
                SCOPED_TRACE(QStringLiteral("%1, %2, %3 chosen")
                                 .arg(QLatin1String(people.name), QLatin1String(flow.name),
                                      chooseBen ? QLatin1String("Ben") : QLatin1String("Ann"))
                                 .toStdString());
                window.reset();
                drain();
                closeViewContext();
                TestEnvironment::clearUserFolders();
                const ProfilePtr ann = store({QStringLiteral("Ann"), people.annEmail, QDate(1980, 5, 4), 400, annPefs});
                const ProfilePtr ben = store({QStringLiteral("Ben"), people.benEmail, std::nullopt, 420, benPefs});
                const qint64 chosen = (chooseBen ? ben : ann)->objectID();
                start(chooseBen ? ann : ben);
                const QMap<qint64, QStringList> before = storeContents();

                flow.run(chosen);

                const QMap<qint64, QStringList> after = storeContents();
                for (auto row = before.cbegin(); row != before.cend(); ++row) {
                    if (row.key() != chosen) {
                        EXPECT_EQ(after.value(row.key()), row.value()) << "someone else's rows changed";
                    }
                }
                QList<qint64> keysAfter = after.keys();
                QList<qint64> keysBefore = before.keys();
                keysAfter.removeAll(chosen);
                keysBefore.removeAll(chosen);
                EXPECT_EQ(keysAfter, keysBefore) << "no other profile came or went";
                if (flow.chosenRows) {
                    flow.chosenRows(before.value(chosen), after.value(chosen));
                }
                flow.shows(chosen, chooseBen ? benPefs : annPefs, chooseBen ? annPefs : benPefs);
                EXPECT_EQ(script.unusedAnswers(), 0);
            }
        }
    }
}

// The questions to delete a profile and to save its changes or its settings name a profile without
// an e-mail by its name, or as "this profile" without one; they named nobody ("Delete the profile
// and all of its readings?").
TEST_F(MainWindowProfiles, TheQuestionsNameAProfileWithoutAnEmailByItsName)
{
    const struct {
        const char* name;
        Person person;
        const char* named; // how each question names the profile
    } cases[] = {
        {"no e-mail, a name", {QStringLiteral("Ann Lee"), std::nullopt, std::nullopt, 0, {}}, "the profile Ann Lee"},
        {"an empty e-mail, a name", {QStringLiteral("Ann Lee"), QString(""), std::nullopt, 0, {}}, "the profile Ann Lee"},
        {"no e-mail, no name", {QString(), std::nullopt, std::nullopt, 0, {}}, "this profile"},
        {"an empty e-mail, an empty name", {QString(""), QString(""), std::nullopt, 0, {}}, "this profile"},
        {"an e-mail", {QStringLiteral("Ann Lee"), QStringLiteral("ann@x"), std::nullopt, 0, {}}, "the profile ann@x"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        window.reset();
        drain();
        closeViewContext();
        TestEnvironment::clearUserFolders();
        start(store(test.person));
        const QMap<qint64, QStringList> before = storeContents();
        const QString named = QLatin1String(test.named);

        answering(Alert::secondButton, profilePage()->findChild<QPushButton*>(QStringLiteral("DeleteBtn")));
        EXPECT_EQ(script.last().alert.message,
                  QStringLiteral("Delete %1 and all of its readings? This cannot be undone.").arg(named));

        window->profilePage()->findChild<QLineEdit*>(QStringLiteral("NameField"))->setText(QStringLiteral("Bea"));
        answering(Alert::secondButton, window->profilePage()->findChild<QPushButton*>(QStringLiteral("SaveBtn")));
        EXPECT_EQ(script.last().alert.message, QStringLiteral("Save the changes to %1?").arg(named));

        window->SettingsBtn->click();
        drain();
        QComboBox* dates = window->settingsPage()->DateFormatPopUp;
        dates->setCurrentIndex(3);
        emit dates->activated(3);
        answering(Alert::secondButton, window->settingsPage()->Save_Btn);
        EXPECT_EQ(script.last().alert.message, QStringLiteral("Save the settings of %1?").arg(named));

        EXPECT_EQ(storeContents(), before) << "each question was answered No";
        EXPECT_EQ(script.unusedAnswers(), 0);
    }
}

// Switch Profile and the download's chooser tell look-alikes apart: under the name, the e-mail, or
// that there is none with the birth date or that there is none either; rows that still read alike
// add their number of readings. A reader hears the same. Switch Profile showed "Ann" three times
// over an empty line, and the chooser "User Email : " with nothing after it.
TEST_F(MainWindowProfiles, LookAlikesAreToldApartInBothListsOfProfiles)
{
    const QDate born(1980, 5, 4);
    const struct {
        Person person;
        QString detail;     // the line under the name in both lists
        QString chooserRow; // the chooser's row text
        bool chooserDetail; // whether the chooser shows the line under it
    } rows[] = {
        {{QStringLiteral("Ann"), std::nullopt, born, 0, {300, 301}}, "No e-mail, born 04.05.80, readings: 2", "Ann", true},
        {{QStringLiteral("Ann"), QString(""), born, 0, {302}}, "No e-mail, born 04.05.80, readings: 1", "Ann", true},
        {{QStringLiteral("Ann"), std::nullopt, std::nullopt, 0, {}}, "No e-mail, no birth date", "Ann", true},
        {{QStringLiteral("Ann"), QStringLiteral("ann@x"), born, 0, {}}, "ann@x", "Ann", true},
        {{QString(), std::nullopt, std::nullopt, 0, {}}, "No e-mail, no birth date", "(Empty Name)", true},
        {{QString(), QStringLiteral("bo@x"), std::nullopt, 0, {}}, "bo@x", "User Email : bo@x", false},
        // One e-mail given twice outside Brisvale: the row names it, the line under it the count.
        {{QString(), QStringLiteral("cy@x"), std::nullopt, 0, {303}}, "cy@x, readings: 1", "User Email : cy@x", true},
        {{QString(), QStringLiteral("cy@x"), std::nullopt, 0, {}}, "cy@x, readings: 0", "User Email : cy@x", true},
    };
    QList<ProfilePtr> profiles;
    for (const auto& row : rows) {
        profiles << store(row.person);
    }
    start(profiles.first());

    profilePage()->findChild<QPushButton*>(QStringLiteral("UserListBtn"))->click();
    auto* list = window->profilePage()->findChild<UserListController*>();
    ASSERT_NE(list, nullptr);
    auto* listTable = list->findChild<QTableWidget*>();
    ASSERT_EQ(listTable->rowCount(), static_cast<int>(std::size(rows)));
    for (int i = 0; i < listTable->rowCount(); ++i) {
        SCOPED_TRACE(i);
        const QString name = rows[i].person.name.isEmpty() ? QStringLiteral("(Empty Name)") : rows[i].person.name;
        const QString spoken = rows[i].person.name.isEmpty() ? rows[i].detail : name + QStringLiteral(", ") + rows[i].detail;
        EXPECT_EQ(list->rowView(i)->name(), name);
        EXPECT_EQ(list->rowView(i)->email(), rows[i].detail);
        EXPECT_EQ(listTable->item(i, 0)->data(Qt::AccessibleTextRole).toString(), spoken);
    }
    list->close();
    drain();

    window->synceBtn->click();
    drain();
    ConnectionPFM* chooser = window->meterDialogue()->userSheet();
    ASSERT_NE(chooser, nullptr);
    auto* chooserTable = chooser->findChild<QTableWidget*>(QStringLiteral("TableView"));
    ASSERT_EQ(chooserTable->rowCount(), static_cast<int>(std::size(rows)));
    for (int i = 0; i < chooserTable->rowCount(); ++i) {
        SCOPED_TRACE(i);
        const QTableWidgetItem* item = chooserTable->item(i, 0);
        const QString spoken = rows[i].person.name.isEmpty() ? rows[i].detail
                                                             : rows[i].person.name + QStringLiteral(", ") + rows[i].detail;
        EXPECT_EQ(item->text(), rows[i].chooserRow);
        EXPECT_EQ(item->data(MyNSTableRowView::secondLineRole).toString(),
                  rows[i].chooserDetail ? rows[i].detail : QString());
        EXPECT_EQ(item->data(Qt::AccessibleTextRole).toString(), spoken);
    }
    chooser->NoHandler();
    drain();
}
