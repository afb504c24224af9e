#pragma once
// One prop the player owns: a row of the save's "daoju" table and its catalogue entry.

struct HXDetailedDaoJuVO;

struct HXDaoJuVO {
    int id = 0;
    int detailedId = 0;
    const HXDetailedDaoJuVO* detailed = nullptr; // owned by the catalogue; never null once listed
};
