// "Select addresses": the address book a mail's "To:" and "Cc:" fields are
// filled from. It picks addresses and groups, keeps what the book does not
// know, refuses bad and repeated addresses and keeps the groups' members.

#include "gui_support.h"
#include "store/address_book.h"
#include "ui/address_book_window.h"
#include "ui/address_groups_page.h"

#include <QListWidget>
#include <QTabWidget>

using namespace tactivo;
using namespace tactivo::test;

namespace {

// Tab indices of the window's two pages.
constexpr int kSelect = 0, kGroups = 1;

// A book of its own and the window on it.
struct Book {
    TData1 data;
    AnsweringFrontEnd front;
    QStringList helpTopics;

    // The address is split at '@' into its two parts. groups is a bit mask: bit n means group slot
    // n, so 1 is group 0 and 0b11 groups 0 and 1.
    void address(int slot, const QString& first, const QString& last, const QString& address, quint32 groups = 0)
    {
        const QStringList parts = address.split('@');
        StoreMailAddress(data, MailAddress{slot, first, last, parts.value(0), parts.value(1), groups});
    }
    // The group's third field is set to its slot.
    void group(int slot, const QString& name) { StoreMailGroup(data, MailGroup{slot, name, slot}); }
    // Reads the stored mask back from the "Befor<slot>" parameter.
    quint32 groupsOf(int slot) const { return quint32(data.GetParam("Befor" + QString::number(slot)).number); }

    // Each window gets the field text it starts from, and every help topic it asks for is
    // collected in helpTopics.
    std::unique_ptr<TForm13> open(const QString& field)
    {
        auto w = std::make_unique<TForm13>(data, front, [this](const QString& topic) { helpTopics << topic; });
        w->setFieldText(field);
        w->show();
        return w;
    }
};

QStringList texts(QListWidget* list, bool checkedOnly = false)
{
    QStringList all;
    for (int i = 0; i < list->count(); ++i)
        if (!checkedOnly || list->item(i)->checkState() == Qt::Checked)
            all << list->item(i)->text();
    return all;
}

QStringList texts(QComboBox* box)
{
    QStringList all;
    for (int i = 0; i < box->count(); ++i)
        all << box->itemText(i);
    return all;
}

// A missing entry is reported and null is returned.
QListWidgetItem* entry(QListWidget* list, const QString& text)
{
    const auto found = list->findItems(text, Qt::MatchExactly);
    if (found.isEmpty())
        qWarning("no entry %s", qPrintable(text));
    return found.value(0);
}

// Fails the check when the button is missing or disabled, then clicks it.
void click(QWidget* window, const char* button)
{
    QPushButton* b = child<QPushButton>(window, button);
    QVERIFY(b && b->isEnabled());
    QTest::mouseClick(b, Qt::LeftButton);
}

void type(QWidget* window, const char* field, const QString& text)
{
    // Sets the text directly, without key events.
    child<QLineEdit>(window, field)->setText(text);
}

} // namespace

class AddressBookWindowTest : public QObject {
    Q_OBJECT

private slots:
    void picksAddressesAndGroupsAndKeepsWhatTheBookDoesNotKnow()
    {
        Book b;
        b.group(0, "Team");
        b.group(1, "Empty");
        b.address(0, "Anna", "Berg", "anna@club.org", 1);
        b.address(1, "", "", "coach@club.org");
        b.address(2, "Carl", "", "carl@club.org", 1);
        // Two entries the book does not know, Anna in other case, the group name in lower case
        // with spaces, and an empty tail.
        const QString field = "  stranger@else.net; ANNA@club.org;team ;Nobody; ";

        auto w = b.open(field);
        QListWidget* list = w->selectList();
        // A group without members is not offered; the book's entries come sorted, groups first.
        QCOMPARE(texts(list), (QStringList{"* Team", "Anna Berg, anna@club.org", "Carl, carl@club.org",
                                           "coach@club.org"}));
        // Anna and Team are checked although the field spells them in other case.
        QCOMPARE(texts(list, true), (QStringList{"* Team", "Anna Berg, anna@club.org"}));
        // Choosing an entry fills the edit fields; choosing a group leaves the address empty.
        list->setCurrentItem(entry(list, "Anna Berg, anna@club.org"));
        QCOMPARE(child<QLineEdit>(w.get(), "lastName")->text(), QString("Berg"));
        list->setCurrentItem(entry(list, "* Team"));
        QCOMPARE(child<QLineEdit>(w.get(), "email")->text(), QString());
        entry(list, "coach@club.org")->setCheckState(Qt::Checked);
        // A help click from the select page records the first topic.
        click(w.get(), "help");

        // The group without members can still be edited; its members are kept on leaving the page.
        w->pages()->setCurrentIndex(kGroups);
        AddressGroupsPage* groups = w->groupsPage();
        QCOMPARE(groups->groupBox()->currentText(), QString("Team"));  // the group picked on "Select"
        QCOMPARE(texts(groups->memberList(), true), (QStringList{"Anna Berg, anna@club.org", "Carl, carl@club.org"}));
        // Groups are picked regardless of case: "empty" finds "Empty".
        groups->selectGroup("empty");
        QCOMPARE(groups->nameEdit()->text(), QString("Empty"));
        QCOMPARE(texts(groups->memberList(), true), QStringList());
        entry(groups->memberList(), "coach@club.org")->setCheckState(Qt::Checked);
        entry(groups->memberList(), "Anna Berg, anna@club.org")->setCheckState(Qt::Checked);
        // The new members are not written while the groups page stays open.
        QCOMPARE(b.groupsOf(1), 0u);
        click(w.get(), "help");
        w->pages()->setCurrentIndex(kSelect);
        // Anna was in Team and now also in Empty, 0b11; the coach is in Empty only, 0b10; Carl
        // stays in Team, 0b01.
        QCOMPARE(b.groupsOf(0), 0b11u);
        QCOMPARE(b.groupsOf(1), 0b10u);
        QCOMPARE(b.groupsOf(2), 0b01u);
        // Empty now has members, so it is offered, sorted before Team.
        QCOMPARE(texts(list).mid(0, 2), (QStringList{"* Empty", "* Team"}));
        QCOMPARE(b.helpTopics, (QStringList{"Selectemailaddresses", "Selecteditmailgroups"}));
        for (const QString& topic : b.helpTopics)
            QVERIFY(QFile::exists(QStringLiteral(TACTIVO_HELP_DIR) + "/" + topic + ".html"));

        // What the book does not know goes first, then the chosen entries.
        click(w.get(), "ok");
        QCOMPARE(w->result(), int(QDialog::Accepted));
        // Unknown entries come in their field order, then the checked group, then the checked
        // addresses, each ended by ";".
        QCOMPARE(w->fieldText(), QString("stranger@else.net;Nobody;* Team;anna@club.org;coach@club.org;"));

        auto again = b.open(field);
        entry(again->selectList(), "Carl, carl@club.org")->setCheckState(Qt::Checked);
        click(again.get(), "cancel");
        // Cancel leaves the field as given, trimmed, whatever was checked.
        QCOMPARE(again->fieldText(), field.trimmed());
    }

    void keepsSoundAddressesOnly()
    {
        Book b;
        b.group(0, "Team");
        b.address(0, "Anna", "Berg", "anna@club.org", 1);
        auto w = b.open("anna@club.org");
        // Messages use "\r" as a line break; the repeated address is refused after trimming and
        // without regard to case.
        const struct {
            QString address, message;
        } refused[] = {
            {"  ", "No e-mail address"},
            {"anna.club.org", "No @ found in e-mail address"},
            {"-anna@club.org", "E-mail address before @ is not correct:\rFirst character is invalid"},
            {"bob@club", "E-mail address after @ is not correct:\rNo . found"},
            {" ANNA@Club.ORG ", "E-mail address:\rANNA@Club.ORG\ralready exists."},
        };
        for (const auto& r : refused) {
            type(w.get(), "email", r.address);
            click(w.get(), "addAddress");
            QCOMPARE(b.front.messages.value(0), r.message);
            b.front.messages.clear();
            // After each refusal the book still holds only Anna.
            QCOMPARE(LoadMailAddresses(b.data).size(), 1);
        }

        click(w.get(), "newAddress");
        type(w.get(), "firstName", " Bob ");
        type(w.get(), "email", " bob@club.org ");
        click(w.get(), "addAddress");
        QCOMPARE(b.front.messages, QStringList());
        QCOMPARE(child<QLineEdit>(w.get(), "email")->text(), QString());
        // Bob takes the first free slot, 1, with his name and address trimmed.
        const MailAddress bob = LoadMailAddresses(b.data).value(1);
        QCOMPARE(bob.slot, 1);
        QCOMPARE(bob.display(), QString("Bob, bob@club.org"));
        QListWidget* list = w->selectList();
        QCOMPARE(texts(list), (QStringList{"* Team", "Anna Berg, anna@club.org", "Bob, bob@club.org"}));

        // A changed address stays chosen and keeps its groups; another's spelling is refused.
        list->setCurrentItem(entry(list, "Anna Berg, anna@club.org"));
        type(w.get(), "email", "BOB@club.org");
        click(w.get(), "updateAddress");
        // Changing Anna to Bob's address in other case is refused.
        QCOMPARE(b.front.messages, QStringList{"E-mail address:\rBOB@club.org\ralready exists."});
        type(w.get(), "email", "anna@team.org");
        click(w.get(), "updateAddress");
        QCOMPARE(LoadMailAddresses(b.data).value(0).address(), QString("anna@team.org"));
        // Anna's group mask survives the change of address.
        QCOMPARE(b.groupsOf(0), 1u);
        QCOMPARE(texts(list, true), QStringList{"Anna Berg, anna@team.org"});

        // The front end answers no, so the first delete keeps Bob.
        b.front.answer = false;
        list->setCurrentItem(entry(list, "Bob, bob@club.org"));
        click(w.get(), "deleteAddress");
        QCOMPARE(LoadMailAddresses(b.data).size(), 2);
        b.front.answer = true;
        click(w.get(), "deleteAddress");
        // The second question, after the one declined above.
        QCOMPARE(b.front.questions.value(1), QString("This will delete the e-mail address\rbob@club.org.\rAre you sure?"));
        QCOMPARE(LoadMailAddresses(b.data).size(), 1);
        // The deleted slot's "First1" parameter is cleared.
        QVERIFY(b.data.GetParam("First1") == ParamValue{});
        QCOMPARE(texts(list), (QStringList{"* Team", "Anna Berg, anna@team.org"}));

        click(w.get(), "ok");
        QCOMPARE(w->fieldText(), QString("anna@team.org;"));
    }

    void newIsDisabledWhenTheBookIsFull()
    {
        // A full book, and one with a slot free in the middle.
        for (const bool full : {true, false}) {
            Book b;
            for (int g = 0; g < kMailGroupSlots; ++g)
                b.group(g, "Group" + QString::number(g));
            for (int n = 0; n < kMailAddressSlots; ++n)
                b.address(n, "", "", "a" + QString::number(n) + "@club.org");
            if (!full) {
                DeleteMailGroup(b.data, 7);
                DeleteMailAddress(b.data, 500);
            }
            auto w = b.open({});
            // No address is in a group, so no group is offered and the count is the address count
            // alone.
            QCOMPARE(w->selectList()->count(), full ? 1000 : 999);
            for (const char* button : {"newAddress", "addAddress", "newGroup", "addGroup"})
                QVERIFY2(child<QPushButton>(w.get(), button)->isEnabled() == !full, button);
            if (full)
                continue;
            type(w.get(), "email", "new@club.org");
            click(w.get(), "addAddress");
            // The new address takes the freed slot 500; its part after '@' is stored under
            // "After500".
            QCOMPARE(b.data.GetParam("After500").text, QString("club.org"));
            // The last free slot is used, so the book is full again.
            QVERIFY(!child<QPushButton>(w.get(), "newAddress")->isEnabled());
        }
    }

    void groupsAreMadeRenamedAndDeleted()
    {
        Book b;
        b.group(0, "Team");
        b.group(1, "Subs");
        b.address(0, "Anna", "", "anna@club.org", 0b01);
        b.address(1, "Carl", "", "carl@club.org", 0b11);
        auto w = b.open("* Team;");
        QListWidget* list = w->selectList();
        // Double-clicking a group opens it for editing.
        const QRect team = list->visualItemRect(entry(list, "* Team"));
        // A click first makes the group the current item, then the double-click opens it.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, team.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, team.center());
        QCOMPARE(w->pages()->currentIndex(), kGroups);
        AddressGroupsPage* groups = w->groupsPage();
        QCOMPARE(groups->groupBox()->currentText(), QString("Team"));

        // Names are one word of letters and digits, and no two alike.
        click(w.get(), "newGroup");
        // Typed characters other than letters and digits are dropped: "U-1 8" becomes "U18".
        QTest::keyClicks(groups->nameEdit(), "U-1 8");
        QCOMPARE(groups->nameEdit()->text(), QString("U18"));
        const struct {
            const char* button;
            QString name, message;
        } refused[] = {
            {"addGroup", "", "An empty group name is not allowed."},
            {"addGroup", "team", "Group team already exists."},
            {"updateGroup", "", "An empty group name is not allowed."},
            {"updateGroup", "SUBS", "A group SUBS already exists.\rNo changes will be made."},
        };
        // Each refusal shows exactly one message, and the clear keeps the next case's check alone.
        for (const auto& r : refused) {
            groups->nameEdit()->setText(r.name);
            click(w.get(), r.button);
            QCOMPARE(b.front.messages, QStringList{r.message});
            b.front.messages.clear();
        }
        QCOMPARE(LoadMailGroups(b.data).size(), 2);
        groups->nameEdit()->setText("U18");
        click(w.get(), "addGroup");
        // The new group takes the first free slot, 2.
        QVERIFY((b.data.GetParam("Group2") == ParamValue{"U18", true, 2}));
        // The box lists groups sorted by name and picks the new one.
        QCOMPARE(texts(groups->groupBox()), (QStringList{"Subs", "Team", "U18"}));
        QCOMPARE(groups->groupBox()->currentText(), QString("U18"));

        // Renaming the chosen group renames its entry in the field.
        groups->selectGroup("Team");
        groups->nameEdit()->setText("Squad");
        click(w.get(), "updateGroup");
        QCOMPARE(b.data.GetParam("Group0").text, QString("Squad"));
        w->pages()->setCurrentIndex(kSelect);
        // The field had "* Team" checked, so the renamed group shows checked as "* Squad".
        QCOMPARE(texts(list, true), QStringList{"* Squad"});

        // "Clear" and "Reset" work on the members in memory.
        w->pages()->setCurrentIndex(kGroups);
        groups->selectGroup("Squad");
        // Clear empties the members in memory; Reset reloads them from the book.
        click(w.get(), "clearGroup");
        QCOMPARE(texts(groups->memberList(), true), QStringList());
        click(w.get(), "resetGroups");
        QCOMPARE(texts(groups->memberList(), true), (QStringList{"Anna, anna@club.org", "Carl, carl@club.org"}));

        // A deleted group's members stay in the book without it.
        groups->selectGroup("Subs");
        click(w.get(), "deleteGroup");
        QCOMPARE(b.front.questions, QStringList{"This will delete the e-mail group\rSubs.\rAre you sure?"});
        QVERIFY(b.data.GetParam("Group1") == ParamValue{});
        QCOMPARE(LoadMailAddresses(b.data).size(), 2);
        // Carl was in both groups, 0b11; deleting group 1 drops bit 1 and leaves 0b01.
        QCOMPARE(b.groupsOf(1), 0b01u);
        QCOMPARE(texts(groups->groupBox()), (QStringList{"Squad", "U18"}));

        click(w.get(), "ok");
        // The renamed group is written into the field under its new name.
        QCOMPARE(w->fieldText(), QString("* Squad;"));
    }
};

QTEST_MAIN(AddressBookWindowTest)
#include "address_book_window_test.moc"
