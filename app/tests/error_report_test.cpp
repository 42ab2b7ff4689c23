// The error report of a failure that escapes an event handler: its box, caption, icon and text,
// and the program going on after it.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <functional>
#include <stdexcept>

#include "app/application_title.h"
#include "lookup/errors/errors.h"
#include "message_box_answerer.h"

namespace ostrivel::app {
namespace {

// An object whose event handler fails as told; its events are dispatched by the application.
class FailingObject : public QObject {
 public:
  explicit FailingObject(std::function<void()> fail) : fail_(std::move(fail)) {}
  bool event(QEvent* event) override {
    // Only a User event runs fail_, so other events the object receives cannot set it off. A throw
    // skips the base handler; a fail_ that returns lets the event go on to it.
    if (event->type() == QEvent::User) fail_();
    return QObject::event(event);
  }

 private:
  std::function<void()> fail_;
};

// Dispatches one event whose handler fails, and gives the boxes that were shown.
std::vector<MessageBoxAnswerer::Box> ReportOf(std::function<void()> fail) {
  // Must be in place before the event is dispatched, as the box comes up inside processEvents().
  MessageBoxAnswerer answerer;
  FailingObject object(std::move(fail));
  // The queue takes ownership of the posted event and deletes it, so it has to be made with new.
  QCoreApplication::postEvent(&object, new QEvent(QEvent::User));
  QCoreApplication::processEvents();
  return answerer.boxes;
}

TEST(ErrorReportTest, ShowsTheMessageInAnErrorBoxCaptionedWithTheApplicationTitle) {
  const auto boxes = ReportOf([] { throw lookup::EWriteError(); });
  ASSERT_EQ(boxes.size(), 1u);
  // The title follows the path of the running program, so this literal holds only while the test
  // program is named app_tests.
  EXPECT_EQ(boxes[0].caption, QStringLiteral("app_tests"));
  EXPECT_EQ(boxes[0].caption, ApplicationTitle(QCoreApplication::applicationFilePath()));
  EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
  EXPECT_EQ(boxes[0].text, QStringLiteral("Stream write error."));
}

// The last character's code decides: a full stop is added when it is greater than '.' (0x2E). So
// '/' (0x2F), '7' (0x37) and ':' (0x3A) get one, while ',' (0x2C), ')' (0x29), a blank and a line
// break do not. The ü counts as above, and an empty message stays empty.
TEST(ErrorReportTest, AddsAFullStopOnlyAfterCharactersAboveIt) {
  const struct {
    const char* message;
    const char* shown;
  } cases[] = {
      {"File is empty", "File is empty."},
      {"List index out of bounds (3)", "List index out of bounds (3)"},
      {"Already ends.", "Already ends."},
      {"Ends in a colon:", "Ends in a colon:."},
      {"Ends in a digit 7", "Ends in a digit 7."},
      {"Ends in a blank ", "Ends in a blank "},
      {"Ends in a line break\n", "Ends in a line break\n"},
      {"Ends in a slash/", "Ends in a slash/."},
      {"Ends in a comma,", "Ends in a comma,"},
      {"Grüße aus Köln ü", "Grüße aus Köln ü."},
      {"", ""},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.message);
    const auto boxes = ReportOf([&] { throw lookup::Exception(each.message); });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QString::fromUtf8(each.shown));
  }
}

TEST(ErrorReportTest, ShowsTheInnermostMessageOfAWrappedFailure) {
  const auto boxes = ReportOf([] {
    try {
      throw std::runtime_error("Inner failure");
    } catch (...) {
      // Has to be called inside the catch block, where it stores the exception being handled
      // within the new one. The report follows that chain down to "Inner failure" and adds the
      // full stop.
      std::throw_with_nested(std::runtime_error("Outer failure"));
    }
  });
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, QStringLiteral("Inner failure."));
}

TEST(ErrorReportTest, FailureWithoutAMessageShowsAnEmptyText) {
  // An int has no what() to read, yet the failure must still bring up an error box.
  const auto boxes = ReportOf([] { throw 42; });
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, QString());
  EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
}

TEST(ErrorReportTest, MessageIsShownAsPlainText) {
  // The message ends in a quotation mark (0x22), which is below '.', so no full stop is added.
  const auto boxes = ReportOf([] { throw std::runtime_error("Cannot open file \"<b>x</b>\""); });
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, QStringLiteral("Cannot open file \"<b>x</b>\""));
}

TEST(ErrorReportTest, ProgramGoesOnAfterTheReport) {
  ReportOf([] { throw std::runtime_error("First"); });
  int handled = 0;
  FailingObject object([&] { ++handled; });
  QCoreApplication::postEvent(&object, new QEvent(QEvent::User));
  QCoreApplication::processEvents();
  EXPECT_EQ(handled, 1);
}

}  // namespace
}  // namespace ostrivel::app
