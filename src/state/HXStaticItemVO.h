#pragma once
// One furniture piece the restaurant owns: a row of the save's "staticitem" table, or (id 0,
// place 0) the sample being placed during a purchase. `paired` links a seat and its table in
// memory only.

#include <memory>

enum class eStaticItemType : int {
    Table = 1,
    Seat = 2,
    Chufang = 3,    // stove
    Guitai = 4,     // the cashier's counter
    Decoration = 5, // only occupies its tile
};

class HXStaticItemVO {
public:
    static constexpr int kDownRight = 3; // facing of a freshly bought piece (eDirection value)

    int id = 0;
    eStaticItemType type = eStaticItemType::Decoration;
    int resId = 0;
    int direction = kDownRight; // eDirection value 1..4
    float x = 0;
    float y = 0;
    int place = 1; // 1: standing in the restaurant; 0: purchase sample not confirmed yet
    HXStaticItemVO* paired = nullptr;

    static std::unique_ptr<HXStaticItemVO> create(eStaticItemType type, int resId, int direction,
                                                  float x, float y);
    static std::unique_ptr<HXStaticItemVO> createFromBuying(eStaticItemType type, int resId);

    // Orthogonal neighbours on the tile grid (facing plays no part).
    bool isNextTo(const HXStaticItemVO& other) const;
};
