#pragma once
// The about box TAboutBox1: a small fixed dialog that names the product, its
// version and its web page.
//
// The program entry creates it once, hidden, right after the main window, and
// Help > About (F1) shows it modally as often as asked, always with the same
// texts. Enter presses OK, which closes it; Escape does nothing; the close
// button of the caption closes it too. It is centred on the screen the first
// time it is shown and afterwards opens where it was last closed. A click on
// the web page address opens it in the user's browser.

#include <QDialog>
#include <string_view>

class QLabel;
class QPushButton;

namespace tv {

class TLinkLabel;

inline constexpr std::string_view kWebPageAddress = "https://www.kelbrook.com/tallyvane-pro";
inline constexpr std::string_view kNoticeText =
    "Copyright \u00A9 2026 Kelbrook. All rights reserved.";

class TAboutBox1 : public QDialog {
    Q_OBJECT

public:
    explicit TAboutBox1(QWidget* parent = nullptr);

    // Sets the version, the web page address and the product name.
    void FormCreate(QObject* sender);

    QWidget* Panel1;
    QLabel* ProgramIcon;
    QLabel* ProductName;
    QLabel* lbVersion;
    QLabel* Copyright;
    TLinkLabel* Label1;
    QLabel* Comments;
    QPushButton* OKButton;

    void setVisible(bool visible) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildLayout();

    bool placed_ = false;
};

} // namespace tv
