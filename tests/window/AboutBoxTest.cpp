// The about box: its texts, its keys, where it opens, its link.

#include "WindowTest.h"
#include "base/Version.h"
#include "window/controls/LinkLabel.h"
#include "window/main/AboutB.h"

#include <QDesktopServices>
#include <QFontDatabase>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QUrl>

namespace tv {
namespace {

class TAboutBoxTest : public test::TWindowTest {
protected:
    void Open() {
        Modals.Allow(&Box);
        Box.open();
        QApplication::setActiveWindow(&Box);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Box));
    }

    TAboutBox1 Box;
};

TEST_F(TAboutBoxTest, ShowsTheProductItsVersionAndItsWebPage) {
    EXPECT_EQ(Box.windowTitle(), "About");
    EXPECT_EQ(Box.size(), QSize(298, 213));
    EXPECT_EQ(Box.ProductName->text(), "Tallyvane Pro");
    EXPECT_EQ(Box.lbVersion->text(), "Version: " + QString::fromUtf8(tv::kProductVersion));
    EXPECT_EQ(Box.Label1->text(), "https://www.kelbrook.com/tallyvane-pro");
    EXPECT_EQ(Box.Copyright->text(),
              QString::fromUtf8("Copyright \u00A9 2026 Kelbrook. All rights reserved."));
    EXPECT_EQ(Box.Comments->text(), "Send to us Your quesions and comments ");
    EXPECT_TRUE(Box.OKButton->isDefault());
    Open();
    // Every text fits inside the panel, laid out for Arial's metrics: where
    // neither Arial nor a metric twin is installed (Debian's Wine has no
    // fonts), other metrics may not fit.
    const bool arialMetrics = QFontDatabase::hasFamily("Arial") ||
                              QFontDatabase::hasFamily("Liberation Sans") ||
                              QFontDatabase::hasFamily("Arimo");
    for (const QLabel* label : Box.Panel1->findChildren<QLabel*>()) {
        if (!arialMetrics) {
            break;
        }
        SCOPED_TRACE(label->objectName().toStdString());
        EXPECT_TRUE(Box.Panel1->rect().contains(label->geometry()));
        EXPECT_GE(label->width(), label->sizeHint().width());
    }
    QTest::keyClick(&Box, Qt::Key_Return);
}

TEST_F(TAboutBoxTest, EnterClosesEscapeDoesNotAndTheCloseButtonDoes) {
    Open();
    EXPECT_FALSE(Box.ProgramIcon->pixmap().isNull());
    QTest::keyClick(&Box, Qt::Key_Escape);
    EXPECT_TRUE(Box.isVisible());
    QTest::keyClick(&Box, Qt::Key_Return);
    EXPECT_FALSE(Box.isVisible());
    EXPECT_EQ(Box.result(), QDialog::Accepted);
    Open();
    Box.close();
    EXPECT_FALSE(Box.isVisible());
}

TEST_F(TAboutBoxTest, CentredTheFirstTimeThenWhereItWasLeft) {
    Open();
    const QPoint centre = Box.screen()->availableGeometry().center();
    // Centred before the window frame is known: off by at most the frame.
    EXPECT_LE((Box.frameGeometry().center() - centre).manhattanLength(), 8);
    Box.move(40, 50);
    QTest::keyClick(&Box, Qt::Key_Return);
    Open();
    EXPECT_EQ(Box.pos(), QPoint(40, 50));
    QTest::keyClick(&Box, Qt::Key_Return);
}

// Stands in for the user's browser.
class TBrowser : public QObject {
    Q_OBJECT

public:
    QList<QUrl> Opened;

public slots:
    void Open(const QUrl& url) { Opened.append(url); }
};

TEST_F(TAboutBoxTest, AClickOnTheAddressOpensIt) {
    TBrowser browser;
    QDesktopServices::setUrlHandler("https", &browser, "Open");
    Open();
    QTest::mouseClick(Box.Label1, Qt::LeftButton);
    QDesktopServices::unsetUrlHandler("https");
    EXPECT_EQ(browser.Opened, QList<QUrl>{QUrl("https://www.kelbrook.com/tallyvane-pro")});
    EXPECT_EQ(Box.Label1->cursor().shape(), Qt::PointingHandCursor);
    QTest::keyClick(&Box, Qt::Key_Return);
}

} // namespace
} // namespace tv

#include "AboutBoxTest.moc"
