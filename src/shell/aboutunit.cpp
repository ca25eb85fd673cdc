/*
 * Builds the About dialog from texts picked by language and lays them out in a grid beside the
 * program picture. The web and contact labels are watched by the dialog's own event filter:
 * entering or leaving one recolours both through Highlight, and a release opens the web site or a
 * new mail message. Every other event, and every other watched object, goes on to QDialog.
 */
#include "aboutunit.h"

#include <QDesktopServices>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

#include "build_info.h"
#include "program_picture.h"
#include "tamlo_version.h"
#include "themes.h"

namespace tamlo {

namespace {

// One language's strings for the dialog, with the fixed width its title label gets.
struct AboutTexts {
    const char* caption;
    const char* title;
    const char* versionWord;
    const char* web;
    const char* contact;
    int titleWidth;
};

// The last number is the title width for that language; the title wraps within it.
constexpr AboutTexts kRussian{"О программе", "Tamlo", "Версия", "Веб-сайт", "Написать нам", 262};
constexpr AboutTexts kEnglish{"About Tamlo", "Tamlo", "Version", "Web site", "Contact", 190};

QLabel* MakeLink(QWidget* parent, const char* name, const char* caption)
{
    auto* label = new QLabel(QString::fromUtf8(caption), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setCursor(Qt::PointingHandCursor);
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
    return label;
}

}  // namespace

TAboutForm::TAboutForm(int language, int theme, const QString& okCaption, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TAboutForm"));
    // Language 0 is Russian; any other value gives English.
    const AboutTexts& texts = language == 0 ? kRussian : kEnglish;
    setWindowTitle(QString::fromUtf8(texts.caption));

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("ImageProgramm"));
    picture->setPixmap(ProgramPicture(96));

    LabelProgramm = new QLabel(QString::fromUtf8(texts.title), this);
    LabelProgramm->setObjectName(QStringLiteral("LabelProgramm"));
    LabelProgramm->setFixedWidth(texts.titleWidth);
    QFont titleFont = LabelProgramm->font();
    titleFont.setPointSize(titleFont.pointSize() + 4);
    titleFont.setBold(true);
    LabelProgramm->setFont(titleFont);
    LabelProgramm->setWordWrap(true);

    LabelVersion = new QLabel(QString::fromUtf8(texts.versionWord) + QStringLiteral(" ") +
                                  QStringLiteral(TAMLO_VERSION_TEXT),
                              this);
    LabelVersion->setObjectName(QStringLiteral("LabelVersion"));
    LabelMaker = new QLabel(QStringLiteral("© " TAMLO_MAKER), this);
    LabelMaker->setObjectName(QStringLiteral("LabelMaker"));
    LabelInternet = MakeLink(this, "LabelInternet", texts.web);
    LabelEmail = MakeLink(this, "LabelEmail", texts.contact);
    LabelInternet->installEventFilter(this);
    LabelEmail->installEventFilter(this);

    // An empty caption falls back to "OK".
    auto* ok = new QPushButton(okCaption.isEmpty() ? QStringLiteral("OK") : okCaption, this);
    ok->setObjectName(QStringLiteral("ButtonOk"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* grid = new QGridLayout(this);
    // The picture spans rows 0 … 4 of the first column, beside every text line, with the button
    // centred across both columns below.
    grid->addWidget(picture, 0, 0, 5, 1, Qt::AlignTop);
    grid->addWidget(LabelProgramm, 0, 1);
    grid->addWidget(LabelVersion, 1, 1);
    grid->addWidget(LabelMaker, 2, 1);
    grid->addWidget(LabelInternet, 3, 1);
    grid->addWidget(LabelEmail, 4, 1);  // aligned under the web link
    grid->addWidget(ok, 5, 0, 1, 2, Qt::AlignHCenter);
    // Themes other than the desktop one get 4 extra pixels left and right and 1 above and below.
    if (theme != kDesktopTheme)
        grid->setContentsMargins(grid->contentsMargins() + QMargins(4, 1, 4, 1));
    // Gives both links their link colour before any hover.
    Highlight(nullptr);
}

bool TAboutForm::eventFilter(QObject* watched, QEvent* event)
{
    auto* label = qobject_cast<QLabel*>(watched);
    // Only the two link labels are handled here.
    if (label && (label == LabelInternet || label == LabelEmail)) {
        if (event->type() == QEvent::Enter)
            Highlight(label);
        else if (event->type() == QEvent::Leave)
            Highlight(nullptr);
        else if (event->type() == QEvent::MouseButtonRelease) {
            if (label == LabelInternet) {
                QDesktopServices::openUrl(QUrl(QStringLiteral(TAMLO_WEB_URL)));
            } else {
                // Scheme and path are set separately to build the mailto URL from the contact
                // address.
                QUrl mail;
                mail.setScheme(QStringLiteral("mailto"));
                mail.setPath(QStringLiteral(TAMLO_CONTACT_ADDRESS));
                QDesktopServices::openUrl(mail);
            }
            // The release is consumed so the label does nothing more with it.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TAboutForm::Highlight(QLabel* hovered)
{
    // The hovered label takes its palette's highlight colour and the other its link colour;
    // passing nullptr puts both back to the link colour.
    for (QLabel* label : {LabelInternet, LabelEmail}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText,
                         label == hovered ? palette.color(QPalette::Highlight) : palette.color(QPalette::Link));
        label->setPalette(palette);
    }
}

}  // namespace tamlo
