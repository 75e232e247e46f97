// Every image the game names, registered per class folder with the painter that draws it.
#pragma once

#include "AssetClass.h"
#include "AssetPlan.h"

// Fills an AssetPlan with the full set of sheets and loose files.
class Catalogue final {
public:
    static void build(AssetPlan& plan);

private:
    static void cards(AssetPlan& plan, const AssetClass& cls);
    static void board(AssetPlan& plan, const AssetClass& cls);
    static void hud(AssetPlan& plan, const AssetClass& cls);
    static void winScreen(AssetPlan& plan, const AssetClass& cls);
    static void daily(AssetPlan& plan, const AssetClass& cls);
    static void menu(AssetPlan& plan, const AssetClass& cls);
    static void page(AssetPlan& plan, const AssetClass& cls);
    static void shared(AssetPlan& plan);
};
