#pragma once
// The disclaimer shown at start-up until it is accepted. "I Accept (and i have read the above)"
// stores the acceptance and accepts; "Exit" ends the program; the frame or Escape reject, which lets
// the start-up go on without storing anything. The first button only mocks the user.
#include <QDialog>

class QLabel;
class QPushButton;
class QTimer;

namespace qm {

class AppSettings;
class Platform;

class Disclaim : public QDialog {
    Q_OBJECT
  public:
    // The seconds counter starts running at once. The widgets belong to the dialog.
    // `settings` receives the acceptance and must outlive the window.
    Disclaim(Platform& platform, AppSettings& settings, QWidget* parent = nullptr);

    // The text of Label1 as composed when the window loads.
    static QString DisclaimerText();

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Label2_Click();
    // One second more, up to the 16-bit limit.
    void Timer1_Timer();

    int clickCount() const { return m_clicks; }
    int seconds() const { return m_seconds; }
    // "Exit" was pressed: the program has been told to end, and start-up must not go on.
    bool exitChosen() const { return m_exitChosen; }

    QLabel* Label1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QLabel* Label2 = nullptr;
    QTimer* Timer1 = nullptr;

    static constexpr int SecondsLimit = 32767;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void firstClick();
    void box(const QString& text, const QString& title);

    Platform& m_platform;
    AppSettings& m_settings;
    bool m_exitChosen = false;
    int m_clicks = 0;
    int m_seconds = 0;
};

} // namespace qm
