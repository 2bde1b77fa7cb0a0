#pragma once

// A segmented button: checkable segments in an exclusive group, drawn as one pill.
//
// Every user click emits picked, also a click on the segment already checked (the theme switch
// and the clutch brand selector run their command then too); set_value emits nothing. Segments
// replaced from inside a picked handler are deleted only once the handler has returned.

#include <QFrame>
#include <QStringList>

class QAbstractButton;
class QButtonGroup;
class QPushButton;

namespace ombrivo {

class SegmentedButton : public QFrame {
    Q_OBJECT

  public:
    // One segment per value, none checked.
    explicit SegmentedButton(const QStringList& values = {}, QWidget* parent = nullptr);

    // Replaces the segments; keeps the checked value when it is still offered; emits nothing.
    void set_values(const QStringList& values);
    const QStringList& values() const { return values_; }
    // Checks the segment of value; a value not offered checks none. Emits nothing.
    void set_value(const QString& value);
    // The checked segment's value, "" when none is checked.
    QString value() const;
    // The segment at index, nullptr when out of range (tests click it).
    QAbstractButton* segment(int index) const;

  signals:
    // The user clicked the segment of value.
    void picked(const QString& value);

  private:
    QButtonGroup* group_;
    QList<QPushButton*> segments_;
    QStringList values_;
};

}  // namespace ombrivo
