#pragma once
// The game's shared enumerations. Saved games and data files hold them as plain
// integers, so the numbers are part of the data format and never change. Data files
// may give a value by name or by number; a number no value has is carried unchanged
// (it matches no case, so code that switches on it does nothing for it).
#include "engine/core/Fields.h"

// The theme of a map; picks the customer scripts.
enum class ETheme : int { FastFood = 0, Beach = 1 };

// Who is acting at a station.
enum class UnitType : int { Staff = 0, Customer = 1, Player = 2 };

// The kind of a station; the key of every station query.
enum class StationType : int {
    None = 0,
    DiningTable = 1,
    Kitchen = 2,
    StoreRoom = 3,
    Cashier = 4,
    SandCastle = 5,
    Sea = 6,
    Door = 7,
    StaffRoom = 8,
    LitterBin = 9,
    BeachDrinksCounter = 10,
    BeachLounger = 11,
    BeachBar = 12,
    BeachDrinksTable = 13,
    PhotoBooth = 14,
    DriveThru = 15
};

// The kind of a bot task.
enum class TaskType : int {
    Default = 0,
    Clean = 1,
    Cook = 2,
    Swim = 3,
    BuildSandCastle = 4,
    GoHome = 5,
    LieOnLounger = 6,
    RentSwimRing = 7,
    DanceAtBar = 8,
    OrderDrink = 9,
    Deliver = 10,
    MakeFood = 11,
    TakePhoto = 12
};

// The kind of one bot step.
enum class ActionType : int {
    Move = 0,
    Pickup = 1,
    Putdown = 2,
    WaitToMove = 3,
    Clean = 4,
    Pay = 5,
    Wait = 6,
    Working = 7
};

// The animation a bot shows while a step runs.
enum class AnimBot : int {
    None = 0,
    Stand = 1,
    Move = 2,
    SitDown = 3,
    Eat = 4,
    Swim = 5,
    BuildSandCastle = 6,
    LieDown = 7,
    LieDown2 = 8,
    Dancing = 9,
    Pose = 10
};

// The identity of a carried good.
enum class EItemId : int {
    None = 0,
    RawChicken = 1,
    FriedChicken = 2,
    Garbage = 3,
    RawPotato = 4,
    Fries = 5,
    Box = 6,
    Tomato = 7,
    SwimRing = 8,
    Spaghetti = 9,
    Salad = 10,
    Donut = 11,
    BlackCoffee = 12,
    WhiteCoffee = 13,
    Pizza = 14,
    Vegetable = 15,
    Milk = 16,
    CoffeeBeans = 17,
    Flour = 18,
    Film = 19
};

// The class of a good.
enum class ItemType : int { Default = 0, Raw = 1, Cooked = 2, Litter = 3 };

// How a money pile lays out its bundles.
enum class PileLayout : int { Flat = 0, Stacked = 1, Random = 2, Stacked2 = 3 };

// Why a customer cannot move on.
enum class EReasonCantMove : int { None = 0, FullSlot = 1, NeedClean = 2, FloorDirty = 3 };

// A customer's mood bubble.
enum class EEmotionType : int { None = 0, Angry = 1, Happy = 2 };

// One upgrade track of a station.
enum class LocationUpgradeType : int { Speed = 0, Capacity = 1, Price = 2, Bot = 3, Tips = 4 };

// What a station-bot upgrade raises.
enum class BotUpgradeStat : int { Quantity = 0, MoveSpeed = 1, Capacity = 2 };

// What a staff upgrade raises.
enum class BotBuffType : int { BuffNumber = 0, BuffSpeed = 1, BuffCapacity = 2 };

// The kind of a reward entry.
enum class RewardType : int { Money = 0, Gem = 1, Vehicle = 2, TokenTalent = 3, Skin = 4 };

// Rarity of a reward or skin.
enum class QualityType : int { Common = 0, Rare = 1, Legend = 2 };

// The goal of a daily task.
enum class DailyTaskType : int {
    ClearTrash = 0,
    EarnMoneyFromCashier = 1,
    EarnMoneyFromTips = 2,
    UpgradeLocation = 3,
    TransferItem = 4,
    Shipper = 5
};

// The special bonus a skin gives.
enum class SkinUniqueBonus : int { IncomeBonus = 0, SpeedBonus = 1, CapacityBonus = 2 };

// How a skin or vehicle is obtained; 3 has no name and counts as Unlocked.
enum class TypeOfUnlockingSkinCondition : int { Unlocked = 0, Progress = 1, Event = 2, SpinWheel = 4 };

// The buff of a small skill-tree node.
enum class SmallBuffType : int { moveSpeedBuff = 0, incomeBuff = 1, capacityBuff = 2 };

// The buff of a big skill-tree node.
enum class BigBuffType : int {
    capacity = 0,
    price = 1,
    tips = 2,
    magnetRadius = 3,
    cleaningBot = 4,
    cleaningBotDuration = 5,
    cleaningBotRecharge = 6
};

// Where a rewarded advert is asked for.
enum class RewardAdFeature : int {
    Variant_Vip = 0,
    Free_Upgrade = 1,
    Money_In_Shop = 2,
    Token_In_Shop = 3,
    Gem_In_Shop = 4,
    Free_Vehicle = 5,
    Free_Money = 6,
    Lucky_Wheel = 7,
    Idle_Earning = 8,
    Level_Up_Bonus = 9,
    Shipper = 10,
    CleanBot = 11
};

// Haptic feedback kinds.
enum class HapticType : int {
    warning = 0,
    failure = 1,
    success = 2,
    light = 3,
    medium = 4,
    heavy = 5,
    Default = 6,
    vibrate = 7,
    selection = 8
};

// Colour scheme of a station's highlight outline.
enum class BaseColorOutlineType : int {
    blue = 0,
    red = 1,
    orange = 2,
    purple = 3,
    green = 4,
    driveThruCoffee = 5,
    purpleMap2 = 6,
    greenMap2 = 7,
    orangeMap2 = 8
};

// The press animation of a button.
enum class BLButtonFXType : int { ALL = 0, VERTICAL = 1, HORIZONTAL = 2 };

SS_ENUM_NAMES(ETheme, {0, "FastFood"}, {1, "Beach"})
SS_ENUM_NAMES(UnitType, {0, "Staff"}, {1, "Customer"}, {2, "Player"})
SS_ENUM_NAMES(StationType, {0, "None"}, {1, "DiningTable"}, {2, "Kitchen"}, {3, "StoreRoom"}, {4, "Cashier"},
              {5, "SandCastle"}, {6, "Sea"}, {7, "Door"}, {8, "StaffRoom"}, {9, "LitterBin"},
              {10, "BeachDrinksCounter"}, {11, "BeachLounger"}, {12, "BeachBar"}, {13, "BeachDrinksTable"},
              {14, "PhotoBooth"}, {15, "DriveThru"})
SS_ENUM_NAMES(TaskType, {0, "Default"}, {1, "Clean"}, {2, "Cook"}, {3, "Swim"}, {4, "BuildSandCastle"},
              {5, "GoHome"}, {6, "LieOnLounger"}, {7, "RentSwimRing"}, {8, "DanceAtBar"}, {9, "OrderDrink"},
              {10, "Deliver"}, {11, "MakeFood"}, {12, "TakePhoto"})
SS_ENUM_NAMES(ActionType, {0, "Move"}, {1, "Pickup"}, {2, "Putdown"}, {3, "WaitToMove"}, {4, "Clean"},
              {5, "Pay"}, {6, "Wait"}, {7, "Working"})
SS_ENUM_NAMES(AnimBot, {0, "None"}, {1, "Stand"}, {2, "Move"}, {3, "SitDown"}, {4, "Eat"}, {5, "Swim"},
              {6, "BuildSandCastle"}, {7, "LieDown"}, {8, "LieDown2"}, {9, "Dancing"}, {10, "Pose"})
SS_ENUM_NAMES(EItemId, {0, "None"}, {1, "RawChicken"}, {2, "FriedChicken"}, {3, "Garbage"}, {4, "RawPotato"},
              {5, "Fries"}, {6, "Box"}, {7, "Tomato"}, {8, "SwimRing"}, {9, "Spaghetti"}, {10, "Salad"},
              {11, "Donut"}, {12, "BlackCoffee"}, {13, "WhiteCoffee"}, {14, "Pizza"}, {15, "Vegetable"},
              {16, "Milk"}, {17, "CoffeeBeans"}, {18, "Flour"}, {19, "Film"})
SS_ENUM_NAMES(ItemType, {0, "Default"}, {1, "Raw"}, {2, "Cooked"}, {3, "Litter"})
SS_ENUM_NAMES(PileLayout, {0, "Flat"}, {1, "Stacked"}, {2, "Random"}, {3, "Stacked2"})
SS_ENUM_NAMES(EReasonCantMove, {0, "None"}, {1, "FullSlot"}, {2, "NeedClean"}, {3, "FloorDirty"})
SS_ENUM_NAMES(EEmotionType, {0, "None"}, {1, "Angry"}, {2, "Happy"})
SS_ENUM_NAMES(LocationUpgradeType, {0, "Speed"}, {1, "Capacity"}, {2, "Price"}, {3, "Bot"}, {4, "Tips"})
SS_ENUM_NAMES(BotUpgradeStat, {0, "Quantity"}, {1, "MoveSpeed"}, {2, "Capacity"})
SS_ENUM_NAMES(BotBuffType, {0, "BuffNumber"}, {1, "BuffSpeed"}, {2, "BuffCapacity"})
SS_ENUM_NAMES(RewardType, {0, "Money"}, {1, "Gem"}, {2, "Vehicle"}, {3, "TokenTalent"}, {4, "Skin"})
SS_ENUM_NAMES(QualityType, {0, "Common"}, {1, "Rare"}, {2, "Legend"})
SS_ENUM_NAMES(DailyTaskType, {0, "ClearTrash"}, {1, "EarnMoneyFromCashier"}, {2, "EarnMoneyFromTips"},
              {3, "UpgradeLocation"}, {4, "TransferItem"}, {5, "Shipper"})
SS_ENUM_NAMES(SkinUniqueBonus, {0, "IncomeBonus"}, {1, "SpeedBonus"}, {2, "CapacityBonus"})
SS_ENUM_NAMES(TypeOfUnlockingSkinCondition, {0, "Unlocked"}, {1, "Progress"}, {2, "Event"}, {4, "SpinWheel"})
SS_ENUM_NAMES(SmallBuffType, {0, "moveSpeedBuff"}, {1, "incomeBuff"}, {2, "capacityBuff"})
SS_ENUM_NAMES(BigBuffType, {0, "capacity"}, {1, "price"}, {2, "tips"}, {3, "magnetRadius"},
              {4, "cleaningBot"}, {5, "cleaningBotDuration"}, {6, "cleaningBotRecharge"})
SS_ENUM_NAMES(RewardAdFeature, {0, "Variant_Vip"}, {1, "Free_Upgrade"}, {2, "Money_In_Shop"},
              {3, "Token_In_Shop"}, {4, "Gem_In_Shop"}, {5, "Free_Vehicle"}, {6, "Free_Money"},
              {7, "Lucky_Wheel"}, {8, "Idle_Earning"}, {9, "Level_Up_Bonus"}, {10, "Shipper"},
              {11, "CleanBot"})
SS_ENUM_NAMES(HapticType, {0, "warning"}, {1, "failure"}, {2, "success"}, {3, "light"}, {4, "medium"},
              {5, "heavy"}, {6, "Default"}, {7, "vibrate"}, {8, "selection"})
SS_ENUM_NAMES(BaseColorOutlineType, {0, "blue"}, {1, "red"}, {2, "orange"}, {3, "purple"}, {4, "green"},
              {5, "driveThruCoffee"}, {6, "purpleMap2"}, {7, "greenMap2"}, {8, "orangeMap2"})
SS_ENUM_NAMES(BLButtonFXType, {0, "ALL"}, {1, "VERTICAL"}, {2, "HORIZONTAL"})
