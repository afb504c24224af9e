#pragma once
// The settings panel: the sound-effects and music switches (stored at once, heard at once), the
// share button, and the more-games button where the host has a more-games page (a done button
// otherwise). Where the host offers files (a browser), the buttons below the switches stand two to a
// row, and two more rows take the save away and bring one back, download the session's replay and
// play one: the board keeps its height, so it fits a window on its side. Closing it posts
// "N_UI_SETTINGS_CLOSED".

#include "ui/UIPanelBase.h"

class UISettings : public UIPanelBase {
public:
    static constexpr float kWidth = 588, kHeight = 520;
    static constexpr float kCaptionSize = 32;

    static pel::Ptr<UISettings> create() { return pel::make<UISettings>(); }

    bool init() override;
    void onSfxClick(pel::Node* sender);
    void onBgmClick(pel::Node* sender);
    void onShareClick(pel::Node* sender);
    void onMoreClick(pel::Node* sender);
    void onCloseClick(pel::Node* sender);
    void onExportClick(pel::Node* sender);
    void onImportClick(pel::Node* sender);
    void onReplayExportClick(pel::Node* sender);
    void onReplayPlayClick(pel::Node* sender);
    void preCloseMe(bool animated) override;

    pel::Button* getSfxToggle(bool on) const { return (on ? sfxOn_ : sfxOff_).get(); }
    pel::Button* getBgmToggle(bool on) const { return (on ? bgmOn_ : bgmOff_).get(); }
    pel::Button* getShareButton() const { return share_.get(); }
    pel::Button* getMoreButton() const { return more_.get(); }
    pel::Label* getMoreCaption() const { return moreCaption_.get(); }
    pel::Label* getSwitchLabel(bool music) const { return (music ? bgmLabel_ : sfxLabel_).get(); }
    // Null where the host does not offer files.
    pel::Button* getSaveFileButton(bool import) const { return (import ? import_ : export_).get(); }
    pel::Button* getReplayButton(bool play) const { return (play ? replayPlay_ : replayExport_).get(); }

private:
    // The off and on toggles of one switch, on the same spot.
    void addToggles(pel::Ptr<pel::Button>& off, pel::Ptr<pel::Button>& on, pel::Vec2 topLeft,
                    void (UISettings::*onClick)(pel::Node*));
    pel::Ptr<pel::Label> addCaption(const std::string& key, pel::Vec2 at, float size = kCaptionSize);
    pel::Ptr<pel::Button> addWideButton(float top, void (UISettings::*onClick)(pel::Node*));
    // Where the host offers files: the share and lower buttons side by side, the save's export and
    // import below them, then the replay's download and play.
    void addFileGrid();
    static void showSwitch(pel::Button& off, pel::Button& on, bool isOn);

    pel::Ptr<pel::Button> sfxOff_, sfxOn_, bgmOff_, bgmOn_;
    pel::Ptr<pel::Button> share_, more_, export_, import_, replayExport_, replayPlay_;
    pel::Ptr<pel::Label> sfxLabel_, bgmLabel_, shareCaption_, moreCaption_;
};
