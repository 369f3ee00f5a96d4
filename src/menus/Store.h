#pragma once
// The store page: Store lays out the screen and handles home and more games; Store_RS owns
// the three buy buttons and the product catalogue, and hides the offers already owned.
#include <array>
#include <string>
#include <vector>

#include "base/tap_screen.h"
#include "engine/gui/gui_texture.h"

class Store : public TapScreen {
public:
    cv::vec3 _titlePos{0, 0.78f, 1};
    cv::vec3 _homepos{0.39f, 0.12f, 1};
    cv::vec3 _MGpos{0.55f, 0.12f, 1};
    cv::vec3 _truckspos{0.0999f, 0.22f, 1};
    cv::vec3 _levelspos{0.69f, 0.22f, 1};
    cv::vec3 _noadspos{0.398f, 0.4f, 1.2f};
    cv::vec3 _lock1pos{0.449f, 0.38f, 1.3f};
    cv::vec3 _lock2pos{0.15f, 0.2f, 1.3f};
    cv::vec3 _lock3pos{0.745f, 0.2f, 1.3f};

    void onCreate() override;

protected:
    void MovementControl(cv::vec2 position) override;
    void offerButtons() override;

private:
    cv::GuiTexture* storetitle = nullptr;
    cv::GuiTexture* background = nullptr;
    cv::GuiTexture* home = nullptr;
    cv::GuiTexture* moregames = nullptr;
    cv::GuiTexture* trucks = nullptr;
    cv::GuiTexture* levels = nullptr;
    cv::GuiTexture* noads = nullptr;
    cv::GuiTexture* lockTex1 = nullptr;
    cv::GuiTexture* lockTex2 = nullptr;
    cv::GuiTexture* lockTex3 = nullptr;
};

class Store_RS : public TapScreen {
public:
    // The catalogue, in this order: no adverts, all trucks, all trucks and levels.
    static const std::array<std::string, 3> productIds;

    cv::GuiTexture* Btn_Buy_NoAds = nullptr;
    cv::GuiTexture* Btn_Buy_UnLckAllTrucks = nullptr;
    cv::GuiTexture* Btn_Buy_UnLckLvlnTrucks = nullptr;

    static void describe(cv::TypeBuilder<Store_RS>& t) {
        t.field("Btn_Buy_NoAds", &Store_RS::Btn_Buy_NoAds)
            .field("Btn_Buy_UnLckAllTrucks", &Store_RS::Btn_Buy_UnLckAllTrucks)
            .field("Btn_Buy_UnLckLvlnTrucks", &Store_RS::Btn_Buy_UnLckLvlnTrucks);
    }

    // Ownership as the stored keys tell it.
    static bool ownsNoAds();
    static bool ownsAllTrucks();
    static bool ownsAllTrucksAndLevels();

    void onCreate() override;
    void checkLocks();
    const std::vector<std::string>& catalogue() const { return catalogue_; }

protected:
    void MovementControl(cv::vec2 position) override;
    void offerButtons() override;

private:
    std::vector<std::string> catalogue_;
};
