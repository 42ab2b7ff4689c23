// The window as designed: where each control sits, its text and font, the fixed window size, and
// how the window looks before a run.

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "form_fixture.h"

namespace ostrivel::app {
namespace {

struct Placement {
  const char* name;
  const char* parent;  // null: the window itself
  // Relative to the parent's corner, not the window's: Label1 at (6, 13) in BrowseGroup at (2, 2)
  // appears at (8, 15) in the window.
  QRect geometry;
  const char* text;
  int fontPixels;
};

// Each cast gives null unless the control is of that class, so the first match supplies the text.
// The list box is matched through its base class QPlainTextEdit. The "?" equals no text in the
// table, so a control of another kind fails the comparison until a case is added for it here.
QString TextOf(QWidget* control) {
  if (auto* group = qobject_cast<QGroupBox*>(control)) return group->title();
  if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
  if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit->text();
  if (auto* button = qobject_cast<QPushButton*>(control)) return button->text();
  if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) return memo->toPlainText();
  return QStringLiteral("?");
}

using FormLayoutTest = FormTest;

TEST_F(FormLayoutTest, EveryControlSitsWhereTheDesignPutsIt) {
  const Placement placements[] = {
      {"BrowseGroup", nullptr, {2, 2, 487, 135}, "Browse", 11},
      {"Label1", "BrowseGroup", {6, 13, 69, 18}, "Lender File", 15},
      {"DataPathEdit", "BrowseGroup", {6, 33, 390, 21}, "", 11},
      {"DataBrowseButton", "BrowseGroup", {402, 31, 75, 25}, "Browse", 11},
      {"Label2", "BrowseGroup", {6, 60, 71, 18}, "Lookup File", 15},
      {"ListPathEdit", "BrowseGroup", {6, 88, 390, 21}, "", 11},
      {"ListBrowseButton", "BrowseGroup", {400, 86, 75, 25}, "Browse", 11},
      {"ListGroup", nullptr, {2, 139, 487, 383}, "List", 11},
      {"LookupListMemo", "ListGroup", {6, 22, 471, 355}, "", 11},
      {"Process", nullptr, {204, 528, 75, 25}, "Process", 11},
      {"StatusLabel", nullptr, {294, 528, 190, 25}, "", 13},
  };
  // QFontInfo tells the family really used on this machine, where QFont would only repeat the one
  // asked for.
  const QString windowFamily = QFontInfo(form->font()).family();
  for (const Placement& placement : placements) {
    SCOPED_TRACE(placement.name);
    // The search goes through all levels below the window, so controls inside the groups are found
    // too; the parent is checked separately.
    auto* control = form->findChild<QWidget*>(QString::fromUtf8(placement.name));
    // Ends the test here, as the lines below dereference the control.
    ASSERT_NE(control, nullptr);
    QWidget* parent = placement.parent
                          ? form->findChild<QWidget*>(QString::fromUtf8(placement.parent))
                          : form.get();
    EXPECT_EQ(control->parentWidget(), parent);
    EXPECT_EQ(control->geometry(), placement.geometry);
    EXPECT_EQ(TextOf(control), QString::fromUtf8(placement.text));
    EXPECT_EQ(control->font().pixelSize(), placement.fontPixels);
    EXPECT_EQ(QFontInfo(control->font()).family(), windowFamily);
    EXPECT_TRUE(control->isVisible());
    // No text is cut off by its box.
    EXPECT_LE(QFontMetrics(control->font()).horizontalAdvance(TextOf(control)), control->width());
  }
}

TEST_F(FormLayoutTest, WindowIsFixedWithACloseBoxOnly) {
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Ostrivel"));
  // Equal minimum and maximum sizes are what keep the user from resizing the window. The groups
  // end at x = 489 and the Process button at y = 553, so everything fits within 492 by 568.
  EXPECT_EQ(form->size(), QSize(492, 568));
  EXPECT_EQ(form->minimumSize(), QSize(492, 568));
  EXPECT_EQ(form->maximumSize(), QSize(492, 568));
  // The window type is a value of several bits, and Qt::Tool includes the Qt::Window bit. Testing
  // that bit alone would let a tool window pass, so the whole masked type is compared.
  const Qt::WindowFlags flags = form->windowFlags();
  // A plain window, not a tool window, so that it has its own taskbar button.
  EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Window);
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
}

TEST_F(FormLayoutTest, WindowFontIsTahomaOrANarrowedSansSerif) {
  EXPECT_EQ(form->font().pixelSize(), 11);
  // Which branch runs depends on the fonts installed. With Tahoma present no stretch may be
  // requested; otherwise the substitute is asked for by style and narrowed below 100 percent,
  // which is Unstretched.
  if (QFontDatabase::hasFamily(QStringLiteral("Tahoma"))) {
    EXPECT_EQ(QFontInfo(form->font()).family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(form->font().stretch(), QFont::AnyStretch);
  } else {
    EXPECT_EQ(form->font().styleHint(), QFont::SansSerif);
    EXPECT_LT(form->font().stretch(), QFont::Unstretched);
  }
}

TEST_F(FormLayoutTest, StartsEmptyAndReady) {
  EXPECT_TRUE(form->DataPathEdit->text().isEmpty());
  EXPECT_TRUE(form->ListPathEdit->text().isEmpty());
  EXPECT_TRUE(form->LookupListMemo->document()->isEmpty());
  EXPECT_TRUE(form->StatusLabel->text().isEmpty());
  EXPECT_TRUE(form->Process->isEnabled());
}

// Wrapped rows count as separate lines of the lookup list, so the wrapping width matters. With
// both bars always off, a long list cannot bring up a scroll bar that narrows the text area and
// moves the wraps.
TEST_F(FormLayoutTest, ListBoxWrapsWithoutScrollBars) {
  EXPECT_EQ(form->LookupListMemo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
  EXPECT_EQ(form->LookupListMemo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(form->LookupListMemo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_FALSE(form->LookupListMemo->isReadOnly());
}

TEST_F(FormLayoutTest, StatusLabelShowsOneLineAndCutsTheRest) {
  EXPECT_FALSE(form->StatusLabel->wordWrap());
  // The label must keep its designed rectangle, whose right edge at 294 + 190 = 484 lies inside
  // the window, rather than grow with its text.
  form->SetStatus(u"A status text far longer than the label is wide, so it is cut off");
  EXPECT_EQ(form->StatusLabel->geometry(), QRect(294, 528, 190, 25));
}

}  // namespace
}  // namespace ostrivel::app
