#include "config/macro/editor/MacroEditor.h"

#include "config/macro/editor/MacroDialogPrompts.h"
#include "config/macro/editor/MacroStepDelegate.h"
#include "config/session/KeyCaptureState.h"
#include "controls/AccessibleNames.h"
#include "controls/SkinFont.h"
#include "controls/SkinLineEdit.h"
#include "controls/SkinListBox.h"
#include "controls/SkinMenu.h"
#include "controls/WindowShape.h"
#include "settings/KeyTables.h"

#include <QKeyEvent>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QWindow>

namespace oblen {

namespace layout = MacroEditorLayout;

namespace {

using Command = layout::Command;
using Notice = MacroSession::Notice;

constexpr int kLeftWindowsKey = 91;
constexpr int kRightWindowsKey = 92;
constexpr int kLeftWindowsName = 244;
constexpr int kRightWindowsName = 245;

bool isStepButton(Command command) {
    return command >= Command::RecordInsert && command <= Command::MouseClick;
}

// The mouse buttons' function codes: left, right, middle for the bits 1, 2, 4.
int functionOfButtonBit(uint8_t bit) {
    switch (bit) {
    case 1:
        return 1;
    case 2:
        return 2;
    case 4:
        return 3;
    default:
        return 0;
    }
}

} // namespace

MacroEditor::MacroEditor(const std::filesystem::path& installFolder,
                         const std::filesystem::path& dataFolder, AgentClient& agent,
                         const KeyboardLayout& layout, QWidget* parent, KeySourceFactory sources,
                         std::unique_ptr<MacroEditorPrompts> prompts)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_installFolder(installFolder),
      m_skin(installFolder), m_texts(installFolder), m_layout(layout), m_agent(agent),
      m_session(dataFolder, agent), m_prompts(std::move(prompts)), m_sources(std::move(sources)),
      m_stepModel(m_steps, [this](const MacroEvent& step) { return stepName(step); }) {
    if (!m_prompts) {
        m_prompts = std::make_unique<MacroDialogPrompts>(this, installFolder);
    }
    setWindowTitle(m_skin.text(layout::kSection, layout::kTitleKey));
    setFixedSize(layout::kSize);
    if (parent != nullptr) {
        move(parent->window()->geometry().center() -
             QPoint(layout::kSize.width() / 2, layout::kSize.height() / 2));
    }
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_background = QPixmap::fromImage(
        m_skin.pictures()
            .picture(layout::kBackground)
            ->scaled(layout::kSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    shapeWindow(*this, regionFromImage(loadPicture(m_skin.pictures().path(layout::kOutline))));

    addLists();
    addButtons();
    addOptions();
    addLabels();
    setTabOrder();
    installEventFilter(this);
    for (QWidget* control : findChildren<QWidget*>()) {
        control->installEventFilter(this);
    }
    // While the agent brings the mouse in line the window goes on painting; what the user does
    // meanwhile is dropped, not done afterwards on a state that has moved on.
    connect(&agent, &AgentClient::busyChanged, &m_inputBlocker, &InputBlocker::setBlocking);
    showLibrary();
}

MacroEditor::~MacroEditor() {
    closeMouseClickMenu();
    // The controls are destroyed after this part of the window is gone: nothing they signal
    // meanwhile may reach it.
    for (QObject* control : findChildren<QObject*>()) {
        control->disconnect(this);
    }
}

void MacroEditor::addLists() {
    const auto makeList = [this](const QRect& rect, const char* name) {
        auto* list = new SkinListBox(this);
        list->setObjectName(QString::fromLatin1(name));
        list->setGeometry(rect);
        list->loadBackground(m_installFolder);
        list->setSelectionStyle(true);
        list->setTextColors(layout::kListText, Qt::white);
        list->setKeyboardAllowed(true);
        return list;
    };
    m_macroList = makeList(layout::kMacroList, "macros");
    m_macroList->setNotifyClicks(true);
    connect(m_macroList, &SkinListBox::currentRowChanged, this, [this] {
        if (!m_showing) {
            loadSelected();
        }
    });
    m_stepList = makeList(layout::kStepList, "steps");
    MacroStepDelegate::showIn(*m_stepList, m_stepModel, m_installFolder);
    m_stepList->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(m_stepList, &SkinListBox::currentRowChanged, &m_stepModel, &MacroStepModel::select);
    connect(&m_stepModel, &MacroStepModel::selectedChanged, this, &MacroEditor::showSelectedStep);
    connect(&m_stepModel, &MacroStepModel::delayEdited, this, [this] { save(Notice::Upload); });
    // The totals follow the steps, whatever changes them.
    connect(&m_stepModel, &QAbstractItemModel::modelReset, this, &MacroEditor::showStatus);
    connect(&m_stepModel, &QAbstractItemModel::rowsInserted, this, &MacroEditor::showStatus);
    connect(&m_stepModel, &QAbstractItemModel::rowsRemoved, this, &MacroEditor::showStatus);
    connect(&m_stepModel, &QAbstractItemModel::dataChanged, this, &MacroEditor::showStatus);
}

void MacroEditor::addButtons() {
    const AccessibleNames names(m_installFolder);
    for (const layout::Button& spec : layout::kButtons) {
        const QString caption =
            spec.captionSection ? m_skin.text(spec.captionSection, spec.captionKey) : QString();
        SkinButton* button = m_skin.button(this, spec.rect, *spec.pictures, caption);
        button->setObjectName(QString::fromLatin1(spec.name));
        button->setFont(layout::kButtonFontHeight, 400);
        if (spec.pictures == &layout::kPlatePictures) {
            button->setTextColors(layout::kPlateCaption, layout::kPlateCaption,
                                  layout::kPlateCaption);
        }
        connect(button, &SkinButton::clicked, this, [this, c = spec.command] { run(c); });
        m_buttons[spec.command] = button;
    }
    AccessibleNames::namePicture(*m_buttons[Command::Start],
                                 names.name(AccessibleNames::Name::StartRecording));
    AccessibleNames::namePicture(*m_buttons[Command::Stop],
                                 names.name(AccessibleNames::Name::StopRecording));
}

void MacroEditor::addOptions() {
    for (const layout::CheckBox& spec : layout::kCheckBoxes) {
        SkinButton* box = m_skin.button(this, spec.rect, layout::kCheckBoxPictures);
        box->setObjectName(QString::fromLatin1(spec.name));
        box->setToggleMode(true);
        // While recording the boxes are off limits, but still show how the delays are taken.
        box->setCheckedDisabledUsesPressed(true);
        m_skin
            .label(this, spec.labelRect, m_skin.text(layout::kSection, spec.captionKey), Qt::white,
                   layout::kCheckBoxFontHeight, 400)
            ->setBuddy(box);
        if (!MacroOptions::isDelayBox(spec.box)) {
            box->setAccessibleDescription(m_skin.text(layout::kSection, layout::kLoopGroupKey));
        }
        connect(box, &SkinButton::clicked, this, [this, b = spec.box] { boxClicked(b); });
        m_boxes[spec.box] = box;
    }
    const AccessibleNames names(m_installFolder);
    const auto makeField = [&](const QRect& rect, const char* name, int length,
                               AccessibleNames::Name accessibleName) {
        auto* field = new SkinLineEdit(this);
        field->setObjectName(QString::fromLatin1(name));
        field->setGeometry(rect);
        field->setBorder(true);
        field->setMaxLength(length);
        field->setFont(skinFont(layout::kFieldFontHeight, QFont::Normal));
        field->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), field));
        field->setAccessibleName(names.name(accessibleName));
        return field;
    };
    m_fixedDelay = makeField(layout::kFixedDelayField, "fixedDelayField", layout::kFixedDelayLength,
                             AccessibleNames::Name::FixedDelayField);
    connect(m_fixedDelay, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_options.setFixedDelayText(text.toStdString()); });
    m_loopCount = makeField(layout::kLoopCountField, "loopCountField", layout::kLoopCountLength,
                            AccessibleNames::Name::RepeatCountField);
    m_loopCount->setNotifyKeyUp(true);
    connect(m_loopCount, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_options.setLoopCountText(text.toStdString()); });
    connect(m_loopCount, &SkinLineEdit::keyReleased, this, &MacroEditor::loopCountKeyReleased);
}

void MacroEditor::addLabels() {
    m_totalDelay =
        m_skin.label(this, layout::kTotalDelay, {}, Qt::white, layout::kStatusFontHeight);
    m_totalDelay->setObjectName(QStringLiteral("totalDelay"));
    m_stepCount = m_skin.label(this, layout::kStepCount, {}, Qt::white, layout::kStatusFontHeight);
    m_stepCount->setObjectName(QStringLiteral("stepCount"));
    for (const layout::Label& spec : layout::kLabels) {
        SkinLabel* label = m_skin.label(
            this, spec.rect, m_skin.text(layout::kSection, spec.captionKey),
            spec.hint ? layout::kHintColour : QColor(Qt::white), spec.fontHeight, spec.weight);
        label->setAlignment(spec.alignment);
        if (spec.buddy != nullptr) {
            auto* buddy = findChild<QWidget*>(QString::fromLatin1(spec.buddy));
            label->setBuddy(buddy);
            // A list is not named by its buddy label, as buttons and fields are.
            if (qobject_cast<SkinListBox*>(buddy) != nullptr) {
                buddy->setAccessibleName(label->text());
            }
        }
    }
}

void MacroEditor::setTabOrder() {
    const std::vector<QWidget*> order{
        m_macroList,
        m_buttons[Command::New],
        m_buttons[Command::Delete],
        m_buttons[Command::Import],
        m_buttons[Command::Export],
        m_stepList,
        m_buttons[Command::Start],
        m_buttons[Command::Stop],
        m_boxes[Box::Delays],
        m_boxes[Box::FixedDelay],
        m_fixedDelay,
        m_boxes[Box::LoopCount],
        m_loopCount,
        m_boxes[Box::LoopMode],
        m_buttons[Command::RecordInsert],
        m_buttons[Command::DeleteStep],
        m_buttons[Command::MoveUp],
        m_buttons[Command::MoveDown],
        m_buttons[Command::Copy],
        m_buttons[Command::Cut],
        m_buttons[Command::Paste],
        m_buttons[Command::MouseClick],
        m_buttons[Command::Ok],
        m_buttons[Command::Close],
    };
    for (std::size_t i = 0; i + 1 < order.size(); ++i) {
        QWidget::setTabOrder(order[i], order[i + 1]);
    }
}

void MacroEditor::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!m_keys) {
        m_keys = m_sources(KeyDelivery::Suspended);
        connect(m_keys.get(), &KeyMessageSource::keyMessage, this, &MacroEditor::keyReceived);
    }
}

void MacroEditor::done(int result) {
    closeMouseClickMenu();
    // The source suspends delivery and lets the library go.
    m_keys.reset();
    QDialog::done(result);
}

void MacroEditor::reject() {
    // The desktop's close is the Close button, which is not there while recording or while the
    // agent is being told of a change.
    if (!recording() && !m_inputBlocker.blocking()) {
        done(Close);
    }
}

void MacroEditor::closeKeepingRecording() {
    stopRecording();
    if (!m_agent.busy()) {
        done(Close);
        return;
    }
    connect(
        &m_agent, &AgentClient::idle, this, [this] { done(Close); }, Qt::SingleShotConnection);
}

void MacroEditor::run(Command command) {
    closeMouseClickMenu();
    // An open delay edit ends as Enter ends it, before the command changes the steps.
    m_stepList->commitEdit();
    switch (command) {
    case Command::New:
        createMacro();
        break;
    case Command::Delete:
        deleteMacro();
        break;
    case Command::Import:
        importMacro();
        break;
    case Command::Export:
        exportMacro();
        break;
    case Command::Start:
        startRecording(MacroRecorder::Mode::Replace);
        break;
    case Command::RecordInsert:
        startRecording(MacroRecorder::Mode::Insert);
        break;
    case Command::Stop:
        stopRecording();
        break;
    case Command::MouseClick:
        openMouseClickMenu();
        break;
    case Command::Ok:
        done(Ok);
        break;
    case Command::Close:
        done(Close);
        break;
    default:
        editSteps(command);
        break;
    }
}

void MacroEditor::createMacro() {
    if (m_keys) {
        m_keys->setDelivery(KeyDelivery::Suspended);
    }
    if (static_cast<int>(m_names.size()) >= MacroLibrary::kSlots) {
        warn(layout::kLibraryFull);
        return;
    }
    const auto name =
        m_prompts->askName({m_skin.text(layout::kNameSection, layout::kNameTitleKey),
                            m_skin.text(layout::kNameSection, layout::kNamePromptKey)});
    if (!name || name->isEmpty()) {
        return;
    }
    const std::string created = name->toStdString();
    switch (m_session.create(created)) {
    case MacroLibrary::Result::Done:
        showLibrary(created);
        break;
    case MacroLibrary::Result::Exists:
        break; // a macro of that name is there already: nothing to make
    case MacroLibrary::Result::LibraryFull:
        warn(layout::kLibraryFull);
        break;
    case MacroLibrary::Result::InvalidName:
        warn(layout::kInvalidName);
        break;
    default:
        warn(layout::kLibraryNotWritten);
        break;
    }
}

void MacroEditor::deleteMacro() {
    const int row = m_macroList->currentRow();
    if (row < 0 || !m_prompts->warn(warningText(layout::kConfirmDelete))) {
        return;
    }
    const std::string name = m_names[static_cast<std::size_t>(row)];
    const MacroDeletion deletion = m_session.remove(name);
    if (deletion.library == MacroLibrary::Result::WriteFailed) {
        warn(layout::kLibraryNotWritten);
        return;
    }
    // The macro now in its place (or the last one) is selected, and shown: its steps, not the
    // deleted macro's, are what the next change saves.
    const std::vector<std::string> remaining = m_session.names();
    showLibrary(remaining.empty() ? std::string()
                                  : remaining[std::min<std::size_t>(row, remaining.size() - 1)]);
}

void MacroEditor::importMacro() {
    if (static_cast<int>(m_names.size()) >= MacroLibrary::kSlots) {
        warn(layout::kLibraryFull);
        return;
    }
    const auto file = m_prompts->importFile();
    if (!file) {
        return;
    }
    const MacroLibrary::Import import = m_session.importFile(*file);
    switch (import.result) {
    case MacroLibrary::Result::Done:
        showLibrary(import.name);
        break;
    case MacroLibrary::Result::Unreadable:
        warn(layout::kImportUnreadable);
        break;
    case MacroLibrary::Result::NotAMacro:
        warn(layout::kImportNotAMacro);
        break;
    case MacroLibrary::Result::InvalidName:
        warn(layout::kImportInvalidName);
        break;
    case MacroLibrary::Result::LibraryFull:
        warn(layout::kLibraryFull);
        break;
    default:
        warn(layout::kLibraryNotWritten);
        break;
    }
}

void MacroEditor::exportMacro() {
    if (m_currentName.empty()) {
        return;
    }
    const auto file = m_prompts->exportFile();
    if (file && !m_session.exportMacro(editedMacro(), *file)) {
        warn(layout::kExportFailed);
    }
}

void MacroEditor::startRecording(MacroRecorder::Mode mode) {
    if (m_currentName.empty() || !m_keys) {
        return;
    }
    m_recorder.start(mode, {m_options.delayType(), m_options.fixedDelayMs()}, m_steps);
    m_keys->setDelivery(KeyDelivery::Enabled);
    updateEnabled();
}

void MacroEditor::stopRecording() {
    if (!recording()) {
        return;
    }
    m_recorder.stop();
    m_keys->setDelivery(KeyDelivery::Suspended);
    updateEnabled();
    // Saved before the warning, so that the mouse has the macro while the user reads it.
    save(Notice::Upload);
    if (!m_steps.balanced()) {
        warn(layout::kUnbalanced);
    }
}

void MacroEditor::keyReceived(int virtualKey, int flags, qint64 timeNs) {
    const KeyMessage message{static_cast<uint8_t>(virtualKey), static_cast<uint8_t>(flags)};
    m_recorder.handle(message, keyTimeOf(timeNs), m_steps);
}

void MacroEditor::editSteps(Command command) {
    bool changed = false;
    switch (command) {
    case Command::DeleteStep:
        changed = m_steps.deleteSelected();
        break;
    case Command::MoveUp:
        changed = m_steps.moveUp();
        break;
    case Command::MoveDown:
        changed = m_steps.moveDown();
        break;
    case Command::Copy:
        m_steps.copy();
        break;
    case Command::Cut:
        changed = m_steps.cut();
        break;
    case Command::Paste:
        changed = m_steps.paste();
        break;
    default:
        break;
    }
    if (changed) {
        save(Notice::Upload);
    }
}

void MacroEditor::openMouseClickMenu() {
    auto* menu = new SkinMenu(this);
    m_menu = menu;
    PictureSet& pictures = m_skin.pictures();
    const QString normal = pictures.path(layout::kMenuPicture);
    const QString hover = pictures.path(layout::kMenuHoverPicture);
    menu->setEntryPictures(normal, hover, normal, hover);
    for (const int function : layout::kMouseButtonFunctions) {
        menu->addEntry(QString::fromStdString(m_texts.functionLabel(function)), function);
    }
    connect(menu, &SkinMenu::chosen, this, [this](int, int ids) { mouseClickChosen(ids); });
    connect(menu, &SkinMenu::closed, menu, &QObject::deleteLater);
    const SkinButton* button = m_buttons[Command::MouseClick];
    const QPoint below = button->mapToGlobal(QPoint(0, button->height()));
    menu->open(below.x(), below.y());
}

void MacroEditor::mouseClickChosen(int ids) {
    closeMouseClickMenu();
    if (m_steps.mouseClick(ids / 65536)) {
        save(Notice::Upload);
    }
}

void MacroEditor::closeMouseClickMenu() {
    if (m_menu) {
        m_menu->close();
    }
}

void MacroEditor::boxClicked(Box box) {
    m_options.click(box);
    showOptions();
    // The delay boxes only say how the next recording goes; the loop boxes say how the
    // buttons play the macro.
    save(MacroOptions::isDelayBox(box) ? Notice::None : Notice::Buttons);
}

void MacroEditor::loopCountKeyReleased() {
    if (m_currentName.empty()) {
        return;
    }
    if (m_options.limitLoopCount()) {
        m_loopCount->setText(QString::fromStdString(m_options.loopCountText()));
    }
    save(Notice::UploadAndButtons);
}

void MacroEditor::showLibrary(const std::string& selected) {
    m_names = m_session.names();
    m_showing = true;
    QStringList lines;
    for (const std::string& name : m_names) {
        lines << QString::fromStdString(name);
    }
    m_macroList->setLines(lines);
    const auto found = std::ranges::find(m_names, selected);
    const int row = m_names.empty()          ? -1
                    : found == m_names.end() ? 0
                                             : static_cast<int>(found - m_names.begin());
    m_macroList->setCurrentRow(row);
    m_showing = false;
    loadSelected();
}

void MacroEditor::loadSelected() {
    const int row = m_macroList->currentRow();
    if (row < 0 || row >= static_cast<int>(m_names.size())) {
        m_currentName.clear();
        m_steps.clear();
    } else {
        m_currentName = m_names[static_cast<std::size_t>(row)];
        const MacroDefinition macro = m_session.load(m_currentName);
        m_steps.load(macro.events);
        m_options.load(macro);
    }
    showOptions();
    updateEnabled();
}

void MacroEditor::save(Notice notice) {
    if (m_currentName.empty()) {
        return;
    }
    if (!m_session.save(editedMacro(), notice)) {
        warn(layout::kNotSaved);
    }
}

MacroDefinition MacroEditor::editedMacro() const {
    MacroDefinition macro;
    macro.name = m_currentName;
    macro.events = m_steps.events();
    macro.count = m_steps.count();
    m_options.applyTo(macro);
    return macro;
}

WarningText MacroEditor::warningText(const layout::WarningKeys& keys) const {
    const auto text = [&](int key) {
        return key == 0 ? QString() : m_skin.text(keys.section, key);
    };
    return {text(keys.title), text(keys.message), text(keys.detail)};
}

void MacroEditor::warn(const layout::WarningKeys& keys) {
    m_prompts->warn(warningText(keys));
}

void MacroEditor::showSelectedStep(int row) {
    m_stepList->setCurrentRow(row);
    if (row != MacroSteps::kNone) {
        m_stepList->scrollTo(m_stepList->currentIndex());
    }
}

QString MacroEditor::stepName(const MacroEvent& step) const {
    std::string name;
    if (step.isMouseButton()) {
        name = m_texts.functionLabel(functionOfButtonBit(step.bytes[1]));
    } else if (const auto key = KeyOfDeviceCode(step.bytes[1]); key && step.isKey()) {
        name = *key == kLeftWindowsKey    ? std::string(LongKeyName(kLeftWindowsName))
               : *key == kRightWindowsKey ? std::string(LongKeyName(kRightWindowsName))
                                          : keyDisplayName(*key, m_layout);
    }
    return QString::fromStdString(name);
}

void MacroEditor::showOptions() {
    for (const auto& [box, button] : m_boxes) {
        button->setChecked(m_options.checked(box));
    }
    const auto show = [](SkinLineEdit* field, const std::string& text) {
        if (field->text().toStdString() != text) {
            field->setText(QString::fromStdString(text));
        }
    };
    show(m_fixedDelay, m_options.fixedDelayText());
    show(m_loopCount, m_options.loopCountText());
}

void MacroEditor::showStatus() {
    m_totalDelay->setText(QString::number(m_steps.totalDelayMs()));
    m_stepCount->setText(QString::number(m_steps.count()));
}

void MacroEditor::updateEnabled() {
    const bool idle = !recording();
    const bool haveMacro = !m_currentName.empty();
    // Record is lit while it records; off for want of a macro, it looks off.
    m_buttons[Command::Start]->setIndicator(!idle, !idle);
    std::vector<std::pair<QWidget*, bool>> states;
    for (const auto& [command, button] : m_buttons) {
        bool enabled = idle;
        if (command == Command::Stop) {
            enabled = !idle;
        } else if (command == Command::Start || isStepButton(command)) {
            // Recording into no macro would keep the keys nowhere.
            enabled = idle && haveMacro;
        }
        states.emplace_back(button, enabled);
    }
    for (const auto& [box, button] : m_boxes) {
        states.emplace_back(button, idle && haveMacro);
    }
    states.emplace_back(m_fixedDelay, idle && haveMacro);
    states.emplace_back(m_loopCount, idle && haveMacro);
    states.emplace_back(m_macroList, idle);
    // Recording starts and ends with the focus on the button that ends or starts it again,
    // not wherever it falls when the focused button goes off.
    if (m_buttons[Command::Stop]->hasFocus() && idle && haveMacro) {
        m_buttons[Command::Start]->setEnabled(true);
        m_buttons[Command::Start]->setFocus(Qt::OtherFocusReason);
    }
    // What comes on first, so that a control going off hands the focus to one that stays.
    std::stable_partition(states.begin(), states.end(), [](const auto& s) { return s.second; });
    for (const auto& [control, enabled] : states) {
        control->setEnabled(enabled);
    }
    // The steps show as they are recorded, but take no clicks meanwhile.
    m_stepList->setLocked(!idle);
    m_stepList->setKeyboardAllowed(idle);
}

void MacroEditor::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    beginShapedPaint(painter, *this);
    painter.drawPixmap(0, 0, m_background);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(layout::kFrameColour, layout::kFrameWidth));
    for (const QRect& frame : layout::kFrames) {
        painter.drawRect(frame);
    }
    painter.setPen(QPen(layout::kDividerColour, 1));
    painter.drawLine(layout::kDivider);
}

void MacroEditor::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QDialog::mousePressEvent(event);
        return;
    }
    closeMouseClickMenu();
    if (windowHandle() != nullptr) {
        windowHandle()->startSystemMove();
    }
}

bool MacroEditor::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease &&
        type != QEvent::ShortcutOverride) {
        return QDialog::eventFilter(watched, event);
    }
    // While recording, keys typed into the editor are the macro's and do nothing here.
    if (recording()) {
        return true;
    }
    if (type != QEvent::KeyPress) {
        return false;
    }
    // Escape and Enter never close the editor nor stand for OK; Enter still presses the
    // focused button, as Space does.
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    return key == Qt::Key_Escape || (enter && qobject_cast<SkinButton*>(watched) == nullptr);
}

} // namespace oblen

#include "moc_MacroEditor.cpp"
