/*
 * Keeps a pile's money as one total and shows it as bundles in numbered slots. Added money counts
 * at once while its bundles fly in one after another; a bundle taken out carries off an equal
 * share and leaves a null slot for a later arrival to fill. The total, the slot vector and the
 * ascending list of free slots belong together; changes to them mark the pile dirty and are stored
 * at the end of the frame. SpawnSaveMoney rebuilds the pile from the store, and must run before
 * the first AddMoney to have any effect.
 */
#include "stations/MoneyPile.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Colliders.h"
#include "engine/store/PreferenceStore.h"
#include "engine/tween/Tween.h"
#include "foundation/GlobalStat.h"
#include "foundation/ObjectPoolManager.h"
#include "foundation/StoreKey.h"
#include "foundation/TaskProgress.h"
#include "foundation/UiRequests.h"
#include "foundation/Wallet.h"
#include "stations/ItemMoney.h"
#include "stations/MapEconomy.h"
#include "stations/PrefabRegistry.h"

namespace {

// Seconds between two bundles of one payment, so that they leave as a stream.
constexpr float kSpawnInterval = 0.01f;

void SetColliderOn(ItemMoney* m, bool on) {
    if (m && m->collider) m->collider->SetEnabled(on);
}

}  // namespace

void MoneyPile::Fields(engine::FieldVisitor& v) {
    v("typeSort", typeSort);
    v("CurMoney", CurMoney);
    v("MaxCountItem", MaxCountItem);
    v("MaxHeight", MaxHeight);
    v("MaxRow", MaxRow);
    v("MaxCol", MaxCol);
    v("spacingCol", spacingCol);
    v("spacingRow", spacingRow);
    v("spacingHeight", spacingHeight);
    v("MaxRange", MaxRange);
    v("LocationId", LocationId);
    v("isTips", isTips);
}

void MoneyPile::Awake() {
    // Overrides whatever the scene field held: the default 4 high, 2 rows and 8 columns make 64
    // slots.
    MaxCountItem = MaxHeight * MaxRow * MaxCol;
}

void MoneyPile::LateUpdate() {
    // However many bundles come and go in a frame, this writes the store once.
    if (dirty_) SaveData();
}

void MoneyPile::OnDestroy() {
    SaveData();
    // A bundle still flying in would land on a pile that is gone (the map was left
    // mid-flight): it goes back to the pool instead; its money is in the saved amount.
    for (ItemMoney* m : CurItemMoney) {
        if (!m || !m->isMoving) continue;
        // The flight's completion reaches back into this pile to become the bundle's parent, so
        // the tween has to end before the bundle goes back to the pool.
        engine::Tween::KillTweensOf(&m->transform());
        m->isMoving = false;
        ObjectPoolManager::Unspawn(m->gameObject());
    }
}

int MoneyPile::SlotOf(const ItemMoney* m) const {
    for (size_t i = 0; i < CurItemMoney.size(); ++i)
        if (CurItemMoney[i] == m) return static_cast<int>(i);
    return -1;
}

engine::Object* MoneyPile::TakeBundle() {
    PrefabRegistry* templates = Find<PrefabRegistry>();
    return templates ? templates->GetMoneyTemplate(true) : nullptr;
}

void MoneyPile::AddMoney(int money, engine::Transform* SpawnPos) {
    CurMoney = Wallet::SaturatingAdd(CurMoney, money);
    // From here on the live amount rules: a restore after this point would clear the slots and
    // replace the total with the stored one.
    isSpawnSaveMoney = true;
    dirty_ = true;
    // The sound manager plays it only near the player.
    RequestSound(*this, Sound::SpawnMoney, &transform());
    const int packs = Find<MapEconomy>() ? Find<MapEconomy>()->GetMoneyPackCount(money) : 1;
    // Money leaves the pile only through bundles, so even a payment rated at 0 packs sends one; on
    // an empty pile there would be nothing to collect it by.
    const int count = std::max(1, packs);
    const engine::Vector3 start = SpawnPos ? SpawnPos->position() : transform().position();
    StartSequence(SpawnBundles(count, start));
}

// The start point is taken by value because the sequence outlives the AddMoney call whose local it
// was given.
engine::Sequence MoneyPile::SpawnBundles(int count, engine::Vector3 start) {
    for (int i = 0; i < count; ++i) {
        SpawnBundle(start);
        co_await engine::WaitSeconds(kSpawnInterval);
    }
}

void MoneyPile::SpawnBundle(const engine::Vector3& start) {
    engine::Object* o = TakeBundle();
    ItemMoney* m = o ? o->GetComponent<ItemMoney>() : nullptr;
    if (!m) {
        if (o) ObjectPoolManager::Unspawn(o);
        return;
    }
    engine::Transform& t = o->transform;
    t.SetPosition(start);
    if (typeSort == PileLayout::Random)
        t.SetEulerAngles(engine::Vector3(0, world()->random().Range(0.0f, 360.0f), 0));
    else
        t.SetRotation(transform().rotation());
    m->locationMoney = this;
    m->isMoving = true;
    // The collider stays off until the bundle lands; isMoving is how OnDestroy finds those still
    // in the air.
    SetColliderOn(m, false);

    MoneyPile* self = this;
    // Room is an unused slot at the end or a gap: with 64 slots in use and slot 3 empty, the
    // bundle goes to slot 3.
    const bool room = static_cast<int>(CurItemMoney.size()) < MaxCountItem || !listIdxItemNull.empty();
    if (!room) {
        // The money stays in CurMoney and is paid through the bundles already here.
        const int last = std::max(0, static_cast<int>(CurItemMoney.size()) - 1);
        // This bundle takes no slot and its completion captures nothing of the pile, so OnDestroy
        // need not know about it.
        engine::Tween::Jump(t, GetPositionItem(last), 2, 1, GlobalStat::moneyFlyTime).OnComplete([o] {
            ObjectPoolManager::Unspawn(o);
        });
        return;
    }
    int slot;
    // The slot is claimed before the flight starts, so bundles sent meanwhile get other slots. The
    // front of the ascending list is the lowest gap, and gaps are filled before the pile grows.
    if (!listIdxItemNull.empty()) {
        slot = listIdxItemNull.front();
        listIdxItemNull.erase(listIdxItemNull.begin());
        CurItemMoney[static_cast<size_t>(slot)] = m;
    } else {
        slot = static_cast<int>(CurItemMoney.size());
        CurItemMoney.push_back(m);
    }
    dirty_ = true;
    engine::Tween::Jump(t, GetPositionItem(slot), 2, 1, GlobalStat::moneyFlyTime).OnComplete([self, m] {
        m->transform().SetParent(&self->transform(), true);
        m->isMoving = false;
        SetColliderOn(m, true);
    });
}

void MoneyPile::GetOutItemMoney(ItemMoney* money) {
    const int slot = SlotOf(money);
    // SlotOf compares pointers, so a null argument would match an empty slot; the second test
    // catches that.
    if (slot < 0 || !money) return;
    int n = 0;
    for (ItemMoney* m : CurItemMoney) n += m ? 1 : 0;
    CountItemCur = std::max(n, 0);
    // The leaving bundle is still counted in n. Rounding up means no money is stranded: 100 over 3
    // bundles pays 34, then 33 of the remaining 66, and the last bundle takes the final 33.
    const int value = n <= 0 ? CurMoney : static_cast<int>(std::ceil(static_cast<double>(CurMoney) / n));
    CurMoney = std::max(CurMoney - value, 0);
    money->CurMoney = value;
    if (TaskProgress* tasks = Find<TaskProgress>())
        tasks->Report(isTips ? DailyTaskType::EarnMoneyFromTips : DailyTaskType::EarnMoneyFromCashier, value);
    CurItemMoney[static_cast<size_t>(slot)] = nullptr;
    // Sorted insertion keeps the list ascending: freeing slot 5 with 2 and 9 already free gives 2,
    // 5, 9.
    listIdxItemNull.insert(std::lower_bound(listIdxItemNull.begin(), listIdxItemNull.end(), slot), slot);
    dirty_ = true;
}

engine::Vector3 MoneyPile::GetPositionItem(int i) {
    const engine::Transform& t = transform();
    const engine::Vector3 o = t.position();
    const engine::Vector3 right = t.right();
    const engine::Vector3 forward = t.forward();
    const engine::Vector3 up(0, 1, 0);
    // Each divisor is at least 1, so a dimension of 0 in the scene data cannot divide by zero.
    const int layerSize = std::max(1, MaxRow * MaxCol);
    const int columnSize = std::max(1, MaxHeight * MaxRow);
    const int rows = std::max(1, MaxRow);
    const int height = std::max(1, MaxHeight);
    switch (typeSort) {
        // Fills a whole layer before going up. With 2 rows and 8 columns a layer is 16 slots, so
        // slot 21 is layer 1, column 2, row 1.
        case PileLayout::Flat: {
            const int h = i / layerSize, k = i % layerSize, c = k / rows, r = k % rows;
            return o + forward * (r * spacingRow) + right * (c * spacingCol) + up * (h * spacingHeight);
        }
        // Fills one stack to full height before the next. With height 4 and 2 rows, slot 13 is
        // group 1, stack 1, height 1.
        case PileLayout::Stacked2: {
            const int c = i / columnSize, k = i % columnSize, r = k / height, h = k % height;
            return o + right * (r * spacingCol) + forward * (c * spacingRow) + up * (h * spacingHeight);
        }
        // The slot number plays no part, and each call draws a new spot, so a restored bundle does
        // not return to its old place.
        case PileLayout::Random: {
            engine::Random& rnd = world()->random();
            const float x = rnd.Range(-MaxRange, MaxRange);
            const float z = rnd.Range(-MaxRange, MaxRange);
            return o + engine::Vector3(x, 0, z);
        }
        // Fills the rows of one column layer by layer, then starts the next column: with height 4
        // and 2 rows, slot 13 is column 1, row 1, height 2.
        case PileLayout::Stacked:
        default: {
            const int c = i / columnSize, k = i % columnSize, r = k % rows, h = k / rows;
            return o + forward * (r * spacingRow) + right * (c * spacingCol) + up * (h * spacingHeight);
        }
    }
}

void MoneyPile::SaveData() {
    // A pile that never had a slot, or was never given its key, has nothing to keep.
    if (CurItemMoney.empty() || LocationId.empty()) return;
    // Cleared only past the early return, so money added before the first bundle has a slot stays
    // marked and is tried again in later frames.
    dirty_ = false;
    list_.clear();
    for (size_t i = 0; i < CurItemMoney.size(); ++i) {
        if (i) list_ += '|';
        // The position in the list is the slot number: slots 0 and 2 filled with 1 empty give
        // 1|0|1. A bundle still in flight counts as filled.
        list_ += CurItemMoney[i] ? '1' : '0';
    }
    // The keys are composed once per id: a pile saves often and steady play must not allocate.
    if (keysFor_ != LocationId) {
        keysFor_ = LocationId;
        listItemKey_ = StoreKey::MoneyPileListItem(LocationId);
        saveMoneyKey_ = StoreKey::MoneyPileSaveMoney(LocationId);
    }
    engine::PreferenceStore& store = world()->store();
    store.SetString(listItemKey_, list_);
    store.SetInt(saveMoneyKey_, CurMoney);
}

void MoneyPile::SpawnSaveMoney() {
    if (isSpawnSaveMoney) return;
    isSpawnSaveMoney = true;
    for (ItemMoney* m : CurItemMoney)
        if (m) ObjectPoolManager::Unspawn(m->gameObject());
    CurItemMoney.clear();
    listIdxItemNull.clear();
    if (LocationId.empty()) return;
    engine::PreferenceStore& store = world()->store();
    const std::string moneyKey = StoreKey::MoneyPileSaveMoney(LocationId);
    // With nothing stored, the amount from the scene field stays.
    if (store.HasKey(moneyKey)) CurMoney = store.GetInt(moneyKey);
    if (CurMoney < 0) {
        engine::Log::Warning("\"", moneyKey, "\" held ", CurMoney, "; a pile holds no debt, so it holds 0");
        CurMoney = 0;
        store.SetInt(moneyKey, CurMoney);
    }
    const std::string listKey = StoreKey::MoneyPileListItem(LocationId);
    // Without a list the money is kept but no bundles are laid; those that arrive later pay it
    // out.
    if (!store.HasKey(listKey)) return;
    const std::string list = store.GetString(listKey);
    if (list.empty()) return;
    bool cut = false;
    // The pile never lays out more slots than it holds bundles; a longer list
    // (written by hand or by a tool) would take one pooled bundle per entry.
    const size_t entries = static_cast<size_t>(std::count(list.begin(), list.end(), '|')) + 1;
    if (entries > static_cast<size_t>(std::max(0, MaxCountItem))) {
        engine::Log::Warning("\"", listKey, "\" lists ", entries, " bundles; the pile holds ", MaxCountItem,
                             ", so the rest are dropped (the money stays in the pile)");
        cut = true;
    }
    size_t begin = 0;
    // The test allows begin to equal the size, so an empty entry after a trailing bar is still
    // read, matching the count above. After the last entry begin is one past the size and the loop
    // ends.
    for (int i = 0; begin <= list.size() && i < MaxCountItem; ++i) {
        size_t end = list.find('|', begin);
        if (end == std::string::npos) end = list.size();
        const std::string_view entry(list.data() + begin, end - begin);
        begin = end + 1;
        if (entry == "0") {
            CurItemMoney.push_back(nullptr);
            listIdxItemNull.push_back(i);
            continue;
        }
        engine::Object* o = TakeBundle();
        ItemMoney* m = o ? o->GetComponent<ItemMoney>() : nullptr;
        if (!m) {
            if (o) ObjectPoolManager::Unspawn(o);
            // A slot that gets no bundle is kept as a gap, so later entries keep their numbers;
            // pushing i in rising order keeps the free list sorted.
            CurItemMoney.push_back(nullptr);
            listIdxItemNull.push_back(i);
            continue;
        }
        SetColliderOn(m, false);
        if (typeSort == PileLayout::Random)
            o->transform.SetEulerAngles(engine::Vector3(0, world()->random().Range(0.0f, 360.0f), 0));
        else
            o->transform.SetRotation(transform().rotation());
        m->locationMoney = this;
        o->transform.SetPosition(GetPositionItem(i));
        o->transform.SetParent(&transform(), true);
        SetColliderOn(m, true);
        CurItemMoney.push_back(m);
    }
    // Stores the shortened list, so the next load does not find the surplus entries again.
    if (cut) SaveData();
}
