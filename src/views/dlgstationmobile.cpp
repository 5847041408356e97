/*
 * Lays out a moving station's dialog: symbol, course, speed and height rows, then the common rows,
 * then a Close button. It fills everything once in the constructor; speed and height use the unit
 * formats read from the profile at that moment.
 */
#include "views/dlgstationmobile.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/vuzevedoc.h"
#include "aprs/station.h"
#include "aprs/units.h"
#include "views/stationdetailtext.h"

namespace vuzeve {

// The three fields are made in the initialiser list, in declaration order, with the dialog as
// their parent.
DlgStationMobile::DlgStationMobile(CVuzeveDoc& doc, const Station& station, QWidget* parent)
    : DlgStationBase(doc, parent),
      m_course(MakeField("course")),
      m_speed(MakeField("speed")),
      m_height(MakeField("height")) {
    setObjectName(QStringLiteral("stationMobile"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(tr("Symbol"), MakeSymbolLabel(station));
    form->addRow(tr("Course"), m_course);
    form->addRow(tr("Speed"), m_speed);
    form->addRow(tr("Height"), m_height);
    AddCommonRows(*form);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    FillCommon(station);
    // Units are read once here, so a dialog that is already open keeps its units after the
    // settings change.
    const Profile& profile = doc.GetProfile();
    m_course->setText(QString::fromLatin1(CourseText(station.course).c_str()));
    m_speed->setText(QString::fromLatin1(
        DetailSpeedText(station.speed,
                        profile.ReadInt(kUnitSection, kSpeedFormatKey, kDefaultSpeedFormat))
            .c_str()));
    m_height->setText(QString::fromLatin1(
        DetailHeightText(station.altitude,
                         profile.ReadInt(kUnitSection, kAltitudeFormatKey, kDefaultAltitudeFormat))
            .c_str()));
    // Fixed width of 480 pixels, with the height the layout asks for.
    resize(480, sizeHint().height());
}

}  // namespace vuzeve
