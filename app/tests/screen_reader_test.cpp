// The window as a screen reader reads it: each control's role, name and description, the labels
// of the path boxes, the status label, and the message boxes as alerts.

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>

#include "app/message_box.h"
#include "form_fixture.h"

namespace ostrivel::app {
namespace {

QAccessibleInterface* AccessibleOf(QObject* object) {
  return QAccessible::queryAccessibleInterface(object);
}

// What a screen reader says of a control of the window when it reaches it.
struct Reading {
  const char* control;
  QAccessible::Role role;
  const char* name;
  const char* description;
};

void PrintTo(const Reading& reading, std::ostream* out) { *out << reading.control; }

constexpr Reading kReadings[] = {
    {"DataPathEdit", QAccessible::EditableText, "Lender File", ""},
    {"DataBrowseButton", QAccessible::Button, "Browse", "Browse for the lender file"},
    {"ListPathEdit", QAccessible::EditableText, "Lookup File", ""},
    {"ListBrowseButton", QAccessible::Button, "Browse", "Browse for the lookup file"},
    {"LookupListMemo", QAccessible::EditableText, "List", ""},
    {"Process", QAccessible::Button, "Process", ""},
    {"StatusLabel", QAccessible::StaticText, "", ""},
};

class ControlReadingTest : public FormTest, public ::testing::WithParamInterface<Reading> {};

TEST_P(ControlReadingTest, ControlIsReadByItsRoleNameAndDescription) {
  const Reading& reading = GetParam();
  auto* control = form->findChild<QWidget*>(QString::fromLatin1(reading.control));
  ASSERT_NE(control, nullptr);
  QAccessibleInterface* accessible = AccessibleOf(control);
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->role(), reading.role);
  EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromLatin1(reading.name));
  EXPECT_EQ(accessible->text(QAccessible::Description), QString::fromLatin1(reading.description));
}

INSTANTIATE_TEST_SUITE_P(Window, ControlReadingTest, ::testing::ValuesIn(kReadings));

// The objects that `object` is in the given relation to, as a screen reader finds them.
std::vector<QObject*> Related(QObject* object, QAccessible::Relation relation) {
  std::vector<QObject*> related;
  for (const auto& [other, kind] : AccessibleOf(object)->relations(relation)) {
    related.push_back(other->object());
  }
  return related;
}

class ScreenReaderTest : public FormTest {};

TEST_F(ScreenReaderTest, EachLabelLabelsThePathBoxBelowIt) {
  const std::pair<QLabel*, QWidget*> pairs[] = {{form->Label1, form->DataPathEdit},
                                                {form->Label2, form->ListPathEdit}};
  for (const auto& [label, box] : pairs) {
    SCOPED_TRACE(label->text().toStdString());
    EXPECT_EQ(Related(label, QAccessible::Labelled), std::vector<QObject*>({box}));
    // The box's first label is the one that names it; its group box labels it too.
    const std::vector<QObject*> labels = Related(box, QAccessible::Label);
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.front(), label);
  }
}

// A label with a buddy takes the keyboard to it on its mnemonic; these texts have none, so the
// labels stay out of the keyboard's way as before.
TEST_F(ScreenReaderTest, LabelsGiveTheirPathBoxesNoShortcut) {
  for (QLabel* label : {form->Label1, form->Label2}) {
    ASSERT_NE(label->buddy(), nullptr);
    EXPECT_TRUE(AccessibleOf(label->buddy())->text(QAccessible::Accelerator).isEmpty());
  }
}

TEST_F(ScreenReaderTest, StatusLabelIsReadWithItsText) {
  form->SetStatus(u"Trimming Lender File...");
  EXPECT_EQ(AccessibleOf(form->StatusLabel)->text(QAccessible::Name),
            QStringLiteral("Trimming Lender File..."));
}

// The total, the missing-input list, the checks and the error report are shown in boxes that a
// screen reader reads as alerts: their caption, then their text.
struct BoxCase {
  const char* caption;
  const char* text;
  QMessageBox::Icon icon;
};

void PrintTo(const BoxCase& box, std::ostream* out) { *out << box.caption; }

class MessageBoxReadingTest : public FormTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(MessageBoxReadingTest, BoxIsReadAsAnAlertWithItsCaptionAndText) {
  const BoxCase& box = GetParam();
  QAccessible::Role role = QAccessible::NoRole;
  QString name;
  QStringList texts;
  messageBoxes.whileShown = [&] {
    QAccessibleInterface* shown = AccessibleOf(QApplication::activeModalWidget());
    role = shown->role();
    name = shown->text(QAccessible::Name);
    for (int i = 0; i < shown->childCount(); ++i) {
      if (shown->child(i)->role() == QAccessible::StaticText) {
        texts << shown->child(i)->text(QAccessible::Name);
      }
    }
  };
  ShowMessageBox(form.get(), QString::fromLatin1(box.text), QString::fromLatin1(box.caption),
                 box.icon);
  EXPECT_EQ(role, QAccessible::AlertMessage);
  EXPECT_EQ(name, QString::fromLatin1(box.caption));
  EXPECT_TRUE(texts.contains(QString::fromLatin1(box.text))) << texts.join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, MessageBoxReadingTest,
    ::testing::Values(BoxCase{"Total", "Total: 1567.10", QMessageBox::NoIcon},
                      BoxCase{"ERROR",
                              "The following Errors have occured:\n\n"
                              "   - You Must Select a Lender File to Search.\n",
                              QMessageBox::Warning},
                      BoxCase{"Check the list",
                              "1700-100-001 is listed 2 times.\n\n"
                              "1700121004 matches 1700-121-004.",
                              QMessageBox::Warning},
                      BoxCase{"ostrivel", "File is empty.", QMessageBox::Critical}));

}  // namespace
}  // namespace ostrivel::app
