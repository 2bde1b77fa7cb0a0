/*
 * A row of checkable buttons of which at most one is checked, each standing for a value. A
 * segment's position in segments_, its id in the button group and its value's position in values_
 * are the same number, and both lookups and clicks rely on that. The group holds the checked
 * state; value() derives the text from it.
 */
#include "ui/common/segmented_button.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>

#include "ui/common/appearance.h"
#include "ui/common/choice_menu.h"
#include "ui/common/view_lifetime.h"

namespace ombrivo {

SegmentedButton::SegmentedButton(const QStringList& values, QWidget* parent)
    : QFrame(parent), group_(new QButtonGroup(this)) {
    Appearance::instance();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    group_->setExclusive(true);
    // idClicked comes from clicks and not from setChecked(), which keeps set_value() silent. The
    // value is copied before emitting because a handler may call set_values() and replace the
    // list.
    connect(group_, &QButtonGroup::idClicked, this, [this](int id) {
        if (id >= 0 && id < values_.size()) {
            const QString value = values_[id];
            emit picked(value);
        }
    });
    set_values(values);
}

void SegmentedButton::set_values(const QStringList& values) {
    // Must be read first: value() needs the old buttons in the group and the old values.
    const QString kept = value();
    for (QPushButton* old : segments_) {
        // The old buttons can outlive this call, so they leave the group now; otherwise their ids
        // would clash with those of the new segments, which start at 0 again.
        group_->removeButton(old);
        dispose_later(old);
    }
    segments_.clear();
    values_ = values;
    for (qsizetype i = 0; i < values_.size(); ++i) {
        auto* segment = new QPushButton(literal_button_text(values_[i]), this);
        segment->setCheckable(true);
        segment->setAutoDefault(false);
        segment->setCursor(Qt::PointingHandCursor);
        // The position is exposed as a property for styling: three values give first, middle,
        // last; two give first, last; one gives only.
        const char* place = values_.size() == 1       ? "only"
                            : i == 0                  ? "first"
                            : i == values_.size() - 1 ? "last"
                                                      : "middle";
        segment->setProperty("segment", QLatin1String(place));
        group_->addButton(segment, static_cast<int>(i));
        layout()->addWidget(segment);
        segments_.append(segment);
    }
    set_value(kept);
}

void SegmentedButton::set_value(const QString& value) {
    // With duplicate values the first match is checked.
    const qsizetype index = values_.indexOf(value);
    if (index >= 0) {
        segments_[index]->setChecked(true);
        return;
    }
    // An exclusive group keeps one button checked; lift that for a moment to clear them all.
    group_->setExclusive(false);
    for (QPushButton* segment : segments_) {
        segment->setChecked(false);
    }
    group_->setExclusive(true);
}

QString SegmentedButton::value() const {
    // checkedId() is -1 when nothing is checked, which the range test turns into an empty string.
    const int id = group_->checkedId();
    return id >= 0 && id < values_.size() ? values_[id] : QString();
}

QAbstractButton* SegmentedButton::segment(int index) const {
    return index >= 0 && index < segments_.size() ? segments_[index] : nullptr;
}

}  // namespace ombrivo
