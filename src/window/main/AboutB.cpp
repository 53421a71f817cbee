#include "window/main/AboutB.h"

#include "base/Version.h"
#include "window/controls/LinkLabel.h"
#include "window/glue/Fonts.h"
#include "window/glue/HandlerGuard.h"
#include "window/glue/Images.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace tv {

namespace {

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int left, int top) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->move(left, top);
    return label;
}

} // namespace

TAboutBox1::TAboutBox1(QWidget* parent) : QDialog(parent) {
    BuildLayout();
    RunHandler([this] { FormCreate(this); });
}

void TAboutBox1::BuildLayout() {
    setObjectName("AboutBox1");
    setWindowTitle("About");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(298, 213);
    setFont(SansSerifFont(11)); // MS Sans Serif 8 pt at 96 pixels per inch

    auto* panel = new QFrame(this);
    panel->setObjectName("Panel1");
    panel->setFrameStyle(QFrame::Box | QFrame::Sunken); // lowered outer, raised inner bevel
    panel->setGeometry(8, 8, 281, 161);
    panel->setAccessibleName("About Tallyvane Pro");
    Panel1 = panel;

    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setObjectName("ProgramIcon");
    ProgramIcon->setGeometry(16, 16, 41, 41);
    ProgramIcon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ProgramIcon->setAccessibleName("Program icon");

    ProductName = MakeLabel(Panel1, "ProductName", "Tallyvane", 88, 16);
    lbVersion = MakeLabel(Panel1, "lbVersion", "Version " + Text(kProductVersion), 88, 40);
    Copyright = MakeLabel(Panel1, "Copyright", Text(kNoticeText), 8, 80);

    Label1 = new TLinkLabel(Panel1);
    Label1->setObjectName("Label1");
    Label1->move(8, 104);
    QFont link = Label1->font();
    link.setBold(true);
    link.setUnderline(true);
    Label1->setFont(link);
    QPalette blue = Label1->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
    Label1->setPalette(blue);
    Label1->setAccessibleDescription("Web page");

    Comments = MakeLabel(Panel1, "Comments", "Send to us Your quesions and comments ", 8, 128);
    Comments->setWordWrap(true);

    OKButton = new QPushButton("OK", this);
    OKButton->setObjectName("OKButton");
    OKButton->setGeometry(111, 180, 75, 25);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    // OK has the focus when the box opens (Enter closes it); Tab reaches the link.
    QWidget::setTabOrder(OKButton, Label1);
}

void TAboutBox1::FormCreate(QObject*) {
    lbVersion->setText("Version: " + Text(kProductVersion));
    Label1->SetAddress(Text(kWebPageAddress));
    ProductName->setText(Text(kProductTitle));
}

void TAboutBox1::setVisible(bool visible) {
    if (visible && ProgramIcon->pixmap().isNull()) {
        // Measured and drawn when first needed: most runs never show the box,
        // and its fonts and icon need not be loaded at start.
        ProgramIcon->setPixmap(tv::ProgramIcon().pixmap(QSize(32, 32), devicePixelRatio()));
        for (QLabel* label : {ProductName, lbVersion, Copyright, static_cast<QLabel*>(Label1)}) {
            label->adjustSize();
        }
        Comments->resize(196, Comments->heightForWidth(196));
    }
    if (visible && !placed_) {
        // Centred once; from then on the box keeps the place the user gave it.
        const QScreen* screen = parentWidget() ? parentWidget()->screen() : this->screen();
        if (screen) {
            QRect box(QPoint(), frameGeometry().size());
            box.moveCenter(screen->availableGeometry().center());
            move(box.topLeft());
        }
        placed_ = true;
    }
    QDialog::setVisible(visible);
    if (visible) {
        // Each opening starts on OK, so that Enter closes the box; without
        // this the link, first in the box, takes the focus and Enter would
        // open the web page instead.
        OKButton->setFocus(Qt::ActiveWindowFocusReason);
    }
}

void TAboutBox1::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Cancel)) {
        event->accept(); // no cancel button: Escape leaves the box open
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace tv
