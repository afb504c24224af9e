#pragma once
// What the save contains: its tables, its version stamp, the rows of a new game and what the one
// upgrade path carries over. The statements are fixed texts of the game, never built from data.

#include <array>

class UTSaveSchema {
public:
    struct Table {
        const char* name;
        const char* createStatement;
    };

    // The ranges the game keeps its numbers in; a save read outside them is clamped or damaged.
    static constexpr int kMaxDay = 1000000;
    static constexpr int kMaxCash = 1000000000;  // either way: a day's wages may leave it negative
    static constexpr int kMaxCount = 1000000;    // popularity, stock, guests, servings
    static constexpr int kMaxMoney = 1000000000; // a day's income, spending, wages, profit
    static constexpr int kMaxTile = 31;          // the town map's grid: tiles 0..31 on both axes

    static constexpr const char* kCurrentVersion = "20160618";
    static constexpr const char* kUpgradableVersion = "20160503";
    static constexpr const char* kStampStatement = "INSERT INTO info (version) VALUES ('20160618')";

    // Created in this order; the version is stamped right after "info".
    static constexpr std::array<Table, 12> kTables{{
        {"info", "create table info(ID integer primary key autoincrement,version text)"},
        {"employee",
         "CREATE TABLE employee (id integer primary key autoincrement,name text,type integer,typeToday "
         "integer,head integer,body integer,xinzi integer,minjie integer,jisuan integer,chuyi integer,meili "
         "integer,xiangxinli integer,xiangxinliPlusByTiaoXin integer,isFired integer,isQuiting "
         "integer,isHired integer)"},
        {"staticitem",
         "CREATE TABLE staticitem (id integer primary key autoincrement,type integer,resId integer,direction "
         "integer,x integer,y integer,place integer)"},
        {"resturant",
         "CREATE TABLE resturant (id integer primary key autoincrement,name text,level integer,cash "
         "integer,renqi integer)"},
        {"shicai", "CREATE TABLE shicai (id integer primary key , ownCount  integer)"},
        {"caiyao", "CREATE TABLE caiyao (id integer primary key , startDevDate  integer)"},
        {"stats",
         "CREATE TABLE stats (id integer primary key autoincrement,shouru integer,zhichu integer,gongzi "
         "integer,chunlirun integer,zijin integer,clientCount integer,deliveredClientCount "
         "integer,runAwayClientCount integer,employeeCount integer,useShiCai1 integer,useShiCai2 "
         "integer,useShiCai3 integer,useShiCai4 integer,useShiCai5 integer,useShiCai6 integer,useShiCai7 "
         "integer,useShiCai8 integer,useShiCai9 integer,useShiCai10 integer)"},
        {"day",
         "CREATE TABLE day (id integer primary key autoincrement,day integer,minute integer,isYingye "
         "integer,hasPaidGongZi integer,realTimestamp integer)"},
        {"daoju", "CREATE TABLE daoju (id integer primary key autoincrement,detailedId integer)"},
        {"rencai", "CREATE TABLE rencai (id integer primary key autoincrement,detailedId integer)"},
        {"juqing", "CREATE TABLE juqing (id integer primary key,data text)"},
        {"ext", "CREATE TABLE ext (id integer primary key,data text)"},
    }};

    // The value columns of "stats" in the table's order (id comes first).
    static constexpr std::array<const char*, 19> kStatsValueColumns{
        {"shouru", "zhichu", "gongzi", "chunlirun", "zijin", "clientCount", "deliveredClientCount",
         "runAwayClientCount", "employeeCount", "useShiCai1", "useShiCai2", "useShiCai3", "useShiCai4",
         "useShiCai5", "useShiCai6", "useShiCai7", "useShiCai8", "useShiCai9", "useShiCai10"}};

    // The rows of a new game, in this order.
    static constexpr std::array<const char*, 4> kStarterStatements{{
        "INSERT INTO resturant (id ,name,level,cash,renqi) VALUES ( 1 , '店铺',1,2000,0)",
        "INSERT INTO shicai (id ,ownCount) VALUES ( 1 , 70),( 2 , 90),( 3 , 100),( 4 , 100),( 5 , 100),"
        "( 6 , 100),( 7 , 100),( 8 , 100),( 9 , 100),( 10 , 50)",
        "INSERT INTO day (id ,day,minute,isYingye,hasPaidGongZi,realTimestamp) VALUES ( 1 , 1,0,0,0,0)",
        "INSERT INTO staticitem(type,resId,direction,x,y,place) VALUES"
        "(3,13001,2,19,17,1),(4,14001,1,18,23,1),(1,11001,1,17,18,1),(2,12001,3,16,18,1),"
        "(1,11001,1,17,20,1),(2,12001,3,16,20,1),(1,11001,1,21,18,1),(2,12001,3,21,17,1),"
        "(1,11001,1,21,20,1),(2,12001,3,21,21,1),(5,17003,1,23,23,1),(5,17004,1,16,23,1),"
        "(5,17005,1,23,16,1),(5,17002,2,21,19,1),(5,17002,2,17,19,1),(5,17006,1,16,16,1)",
    }};

    // Tables whose rows an upgraded save keeps, in the order they are exported.
    static constexpr std::array<const char*, 11> kCarriedTables{
        {"employee", "staticitem", "caiyao", "shicai", "resturant", "day", "stats", "daoju", "rencai", "juqing",
         "ext"}};

    // The unlock record of an upgraded save: every feature open, the guide finished.
    static constexpr const char* kFullUnlockData =
        "guaji:1;juqing:1;done:1;daojushop:1;yf:1;phrase:12;lh:1;xiaozhen:1;changetype:1;rcsc:1;gjp:1;yggl:1;";
};
