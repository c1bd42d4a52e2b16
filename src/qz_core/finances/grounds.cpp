/*
 * Reads and edits the byte block that stores a club's grounds: building entries of 8 bytes, a grid
 * of cells, land ownership, counters, items, stadium sites and a money field. A grid cell holds
 * the number of the entry that covers it, and the entry's kind is a row number in the static
 * building table, which supplies size and prices. grounds_of_club finds the block through the
 * owner list and builds a Grounds from it; edits stay in that object until store_block copies them
 * back into the world. The members check offsets against the block and call fatal when one lies
 * outside, while the free functions answer many bad arguments with a zero, empty or missing
 * result.
 */
#include "qz_core/finances/grounds.hpp"

#include <array>
#include <bit>
#include <utility>

#include <fmt/format.h>

#include "qz_core/world/block_read.hpp"
#include "qz_core/world/world.hpp"
#include "qz_files/fatal.hpp"
#include "qz_files/le.hpp"

namespace qz::grounds {
namespace {

constexpr std::size_t kSitesOffset = at::kSites;
// The three site records lie back to back, so site 2 starts 24 bytes after site 0.
constexpr std::size_t kSiteSize = 12;

// The kinds with a counter, by slot.
constexpr std::array<std::uint16_t, 22> kCountedKinds = {42, 23, 16, 40, 57, 27, 70, 43, 15, 13, 55,
                                                        37, 29, 28, 30, 48, 21, 65, 64, 31, 26, 24};

// bitmap, w, h, d, items, price, upkeep, income, map, sound, frames, chance, days, resale, cat,
// fac, sell
const std::vector<BuildingRow>& rows() {
    // A row's position is the kind number kept in the saved entries, so rows must not be reordered
    // or removed. Rows 90 to 92 have no picture and no size, yet they have to stay to keep the
    // numbers of the rows after them.
    static const std::vector<BuildingRow> table = {
    {"see-%d.bmp", 4, 2, 2, {}, 2'000'000, 0, 0, 3, 4, 5, 100, 0, 15, 0, 0, 1},  // 0
    {"park-%d.bmp", 8, 5, 5, {{16, 1}}, 500'000, 0, 0, 3, 4, 22, 100, 0, 15, 0, 1, 1},  // 1
    {"beton-O-U.bmp", 1, 1, 1, {}, 20'000, 0, 0, 5, 1, 0, 0, 0, 10, 0, 0, 1},  // 2
    {"feld-O-U.bmp", 1, 1, 1, {}, 5'000, 0, 0, 5, 5, 0, 0, 0, 10, 0, 0, 1},  // 3
    {"hotelmitrauch-%d.bmp", 3, 2, 2, {{38, 1}, {4, 1}, {9, 3}, {3, 2}, {29, 2}, {0, 1}}, 1'500'000, 0, 100'000, 6, 0, 4, 30, 36, 70, 2, 1, 1},  // 4
    {"baum%d.bmp", 1, 2, 1, {}, 1'000, 0, 0, 2, 2, 21, 0, 0, 10, 0, 0, 1},  // 5
    {"Nadelbaum%d.bmp", 1, 2, 1, {}, 1'000, 0, 0, 2, 2, 4, 0, 0, 10, 0, 0, 1},  // 6
    {"haus1-%d.bmp", 2, 3, 2, {{17, 1}}, 1'500'000, 0, 60'000, 6, 0, 0, 0, 36, 60, 2, 1, 1},  // 7
    {"hochhaus1-%d.bmp", 2, 4, 2, {{17, 1}}, 8'000'000, 0, 300'000, 6, 0, 0, 0, 72, 70, 2, 1, 1},  // 8
    {"hochhaus2-%d.bmp", 3, 9, 3, {{17, 1}}, 80'000'000, 0, 3'000'000, 6, 0, 0, 0, 96, 70, 2, 1, 1},  // 9
    {"hochhaus3-%d.bmp", 4, 3, 2, {{17, 1}}, 2'500'000, 0, 100'000, 6, 0, 0, 0, 48, 70, 2, 1, 1},  // 10
    {"hochhaus4-%d.bmp", 3, 13, 3, {{17, 2}}, 200'000'000, 0, 8'000'000, 6, 0, 0, 0, 144, 70, 2, 1, 1},  // 11
    {"hochhaus5-%d.bmp", 4, 3, 2, {{17, 2}}, 4'000'000, 0, 150'000, 6, 0, 0, 0, 60, 70, 2, 1, 1},  // 12
    {"rehaklinik-%d.bmp", 4, 3, 2, {{43, 1}, {41, 2}, {10, 3}, {6, 1}}, 1'500'000, 1'000'000, 0, 9, 0, 2, 100, 48, 20, 1, 1, 1},  // 13
    {"kirche-%d.bmp", 2, 2, 1, {{13, 1}, {6, 1}}, 2'000'000, 0, 0, 6, 3, 0, 0, 24, 80, 2, 1, 1},  // 14
    {"präsidentenpalast-%d.bmp", 5, 5, 4, {{32, 1}, {28, 1}, {17, 1}, {16, 1}, {6, 1}}, 10'000'000, 100'000, 0, 9, 0, 7, 100, 48, 20, 1, 1, 1},  // 15
    {"fanshop-%d.bmp", 2, 3, 2, {{5, 3}, {37, 1}}, 800'000, 20'000, 0, 9, 0, 4, 100, 24, 10, 1, 1, 1},  // 16
    {"bierzelt-%d.bmp", 3, 2, 2, {{31, 1}, {11, 4}, {23, 2}, {6, 1}}, 120'000, 0, 50'000, 6, 6, 5, 100, 4, 80, 2, 1, 1},  // 17
    {"berg-%d.bmp", 8, 6, 4, {}, 5'000'000, 0, 0, 10, 2, 0, 0, 0, 10, 0, 0, 1},  // 18
    {"chinahaus-%d.bmp", 4, 3, 2, {{13, 1}}, 300'000, 0, 0, 6, 7, 3, 100, 4, 75, 2, 1, 1},  // 19
    {"chinahausturm-%d.bmp", 2, 4, 2, {{13, 1}}, 250'000, 0, 0, 6, 7, 4, 100, 8, 75, 2, 1, 1},  // 20
    {"vereinsheim-%d.bmp", 4, 4, 3, {{4, 1}, {26, 1}, {6, 1}}, 800'000, 50'000, 0, 9, 0, 4, 100, 32, 30, 1, 1, 1},  // 21
    {"felsbrocken-%d.bmp", 1, 1, 1, {}, 5'000, 0, 0, 10, 2, 2, 0, 0, 5, 0, 0, 1},  // 22
    {"dopinglabor-%d.bmp", 3, 3, 2, {{39, 3}, {14, 3}, {6, 1}}, 1'500'000, 200'000, 0, 9, 0, 4, 100, 24, 20, 1, 1, 1},  // 23
    {"infostand-%d.bmp", 1, 2, 1, {{19, 2}}, 75'000, 50'000, 0, 9, 0, 3, 100, 4, 10, 1, 1, 1},  // 24
    {"pommesbude-%d.bmp", 1, 2, 1, {{5, 1}}, 50'000, 0, 25'000, 6, 0, 4, 20, 4, 80, 2, 1, 1},  // 25
    {"wuerstchenbude-%d.bmp", 1, 2, 1, {{5, 2}}, 50'000, 0, 25'000, 6, 0, 5, 100, 4, 80, 2, 1, 1},  // 26
    {"jugendinternat-%d.bmp", 8, 6, 5, {{36, 3}, {17, 1}}, 2'500'000, 500'000, 0, 9, 0, 5, 8, 48, 25, 1, 1, 1},  // 27
    {"trainingsplatzRasen-%d.bmp", 8, 5, 5, {{12, 1}}, 400'000, 40'000, 0, 9, 0, 7, 40, 12, 25, 1, 1, 1},  // 28
    {"trainingsplatzAsche-%d.bmp", 8, 5, 5, {{12, 1}}, 200'000, 20'000, 0, 9, 0, 4, 40, 12, 25, 1, 1, 1},  // 29
    {"trainingsplatzSand-%d.bmp", 7, 5, 5, {{12, 1}}, 300'000, 20'000, 0, 9, 0, 4, 40, 12, 25, 1, 1, 1},  // 30
    {"kassenhaus-%d.bmp", 4, 3, 2, {{7, 2}}, 100'000, 0, 20'000, 9, 0, 0, 0, 4, 10, 1, 1, 1},  // 31
    {"blumen-%d.bmp", 1, 1, 1, {}, 500, 0, 0, 2, 2, 7, 0, 0, 15, 0, 0, 1},  // 32
    {"palme-%d.bmp", 1, 2, 1, {}, 2'000, 0, 0, 2, 2, 2, 0, 0, 15, 0, 0, 1},  // 33
    {"triumphbogen-%d.bmp", 3, 3, 2, {}, 500'000, 0, 0, 6, 0, 0, 0, 12, 75, 1, 1, 1},  // 34
    {"pizza-%d.bmp", 2, 2, 2, {{37, 1}, {29, 2}, {5, 2}}, 150'000, 0, 40'000, 6, 0, 6, 100, 12, 80, 2, 1, 1},  // 35
    {"seemitnessi-%d.bmp", 2, 2, 2, {}, 1'000'000, 0, 0, 3, 4, 7, 2, 0, 15, 0, 0, 1},  // 36
    {"trainingshalle-%d.bmp", 5, 4, 3, {{17, 1}, {6, 1}}, 5'000'000, 200'000, 0, 9, 0, 4, 10, 48, 25, 1, 1, 1},  // 37
    {"180gradkino-%d.bmp", 4, 4, 2, {{7, 1}, {20, 1}, {8, 1}, {6, 1}}, 1'500'000, 0, 150'000, 6, 0, 6, 100, 24, 85, 2, 1, 1},  // 38
    {"betonmischer-%d.bmp", 1, 1, 1, {}, 0, 0, 0, 10, 1, 0, 0, 0, 0, 255, 0, 1},  // 39
    {"fernsehstation-%d.bmp", 4, 4, 2, {{30, 2}, {24, 2}, {21, 2}, {22, 2}, {6, 1}}, 8'000'000, 0, 0, 9, 0, 0, 0, 48, 75, 1, 1, 1},  // 40
    {"eisdiele-%d.bmp", 1, 2, 1, {{5, 2}}, 50'000, 0, 25'000, 6, 0, 4, 100, 4, 80, 2, 1, 1},  // 41
    {"disco-%d.bmp", 3, 3, 2, {{37, 1}, {34, 2}, {15, 1}, {11, 4}, {6, 1}, {23, 2}}, 700'000, 0, 120'000, 6, 6, 4, 100, 24, 80, 2, 1, 1},  // 42
    {"museum-%d.bmp", 4, 3, 2, {{7, 1}, {13, 1}, {6, 1}}, 2'000'000, 20'000, 0, 9, 0, 0, 0, 24, 18, 1, 1, 1},  // 43
    {"brunnen-%d.bmp", 1, 2, 1, {}, 20'000, 0, 0, 3, 4, 2, 100, 0, 18, 0, 0, 1},  // 44
    {"fussballerstatue-%d.bmp", 2, 4, 2, {}, 1'000'000, 0, 0, 6, 0, 11, 100, 4, 15, 2, 0, 1},  // 45
    {"karussell-%d.bmp", 2, 2, 1, {{25, 1}, {7, 1}}, 750'000, 0, 60'000, 6, 6, 0, 0, 4, 80, 2, 0, 1},  // 46
    {"statue%d.bmp", 1, 1, 1, {}, 10'000, 0, 0, 6, 2, 2, 0, 0, 80, 0, 0, 1},  // 47
    {"unterdruckhalle-%d.bmp", 5, 4, 4, {{17, 1}, {6, 1}}, 8'000'000, 400'000, 0, 9, 0, 8, 100, 72, 18, 1, 1, 1},  // 48
    {"trainingsplatz_schnee-%d.bmp", 8, 5, 5, {{12, 1}}, 700'000, 70'000, 0, 9, 0, 11, 40, 12, 18, 255, 1, 1},  // 49
    {"spielwiese-%d.bmp", 3, 3, 3, {}, 100'000, 0, 0, 6, 0, 4, 100, 4, 80, 2, 0, 1},  // 50
    {"spielwiese-%d.bmp", 3, 3, 3, {}, 0, 0, 0, 6, 1, 0, 0, 0, 0, 255, 1, 1},  // 51
    {"römerstatue-%d.bmp", 1, 3, 1, {}, 150'000, 0, 0, 6, 0, 0, 0, 4, 75, 2, 0, 1},  // 52
    {"fernsehturm-%d.bmp", 1, 13, 1, {{7, 1}, {2, 1}}, 30'000'000, 0, 0, 9, 0, 0, 0, 48, 28, 1, 1, 1},  // 53
    {"hinkelstein-%d.bmp", 1, 2, 1, {}, 20'000, 0, 0, 10, 2, 0, 0, 0, 20, 0, 0, 1},  // 54
    {"schirischule-%d.bmp", 3, 3, 2, {{36, 2}, {17, 1}}, 600'000, 50'000, 0, 9, 0, 0, 0, 0, 20, 1, 1, 1},  // 55
    {"bagger-%d.bmp", 1, 1, 1, {}, 0, 0, 0, 10, 1, 0, 0, 0, 0, 255, 0, 1},  // 56
    {"flugplatz-%d.bmp", 9, 7, 7, {{42, 2}, {25, 4}, {33, 1}, {35, 1}, {6, 1}}, 20'000'000, 800'000, 0, 9, 0, 7, 100, 48, 30, 1, 1, 1},  // 57
    {"kipper-%d.bmp", 1, 1, 1, {}, 0, 0, 0, 10, 1, 0, 0, 0, 0, 255, 0, 1},  // 58
    {"torfabrik-%d.bmp", 3, 3, 2, {{40, 1}, {18, 3}, {19, 1}, {6, 1}}, 2'000'000, 0, 100'000, 9, 0, 34, 8, 36, 18, 1, 1, 1},  // 59
    {"tankstelle-%d.bmp", 3, 2, 2, {{27, 1}, {1, 1}}, 500'000, 0, 50'000, 6, 1, 3, 8, 16, 80, 2, 1, 1},  // 60
    {"einkaufszentrum-%d.bmp", 5, 5, 4, {{37, 1}, {5, 5}, {6, 1}}, 5'000'000, 0, 300'000, 6, 0, 5, 100, 36, 80, 2, 1, 1},  // 61
    {"pagode-%d.bmp", 1, 2, 1, {{13, 1}}, 200'000, 0, 0, 6, 0, 6, 100, 8, 80, 2, 1, 1},  // 62
    {"leinwand-%d.bmp", 4, 3, 3, {{7, 1}, {20, 1}}, 200'000, 30'000, 0, 6, 0, 4, 100, 4, 80, 2, 1, 1},  // 63
    {"teuresvereinszentrum-%d.bmp", 7, 6, 3, {{4, 1}, {26, 2}, {29, 2}, {6, 2}, {13, 1}}, 40'000'000, 200'000, 0, 9, 0, 9, 100, 96, 20, 1, 1, 1},  // 64
    {"vereinshausMittel-%d.bmp", 6, 4, 3, {{4, 1}, {26, 1}, {29, 1}, {6, 1}}, 10'000'000, 100'000, 0, 9, 0, 11, 100, 48, 20, 1, 1, 1},  // 65
    {"reihenhäuser1-%d.bmp", 3, 3, 2, {}, 400'000, 0, 18'000, 6, 0, 4, 100, 24, 75, 2, 1, 1},  // 66
    {"reihenhäuser2-%d.bmp", 3, 3, 2, {}, 400'000, 0, 18'000, 6, 0, 4, 100, 24, 75, 2, 1, 1},  // 67
    {"ritterburg-%d.bmp", 8, 6, 3, {}, 0, 0, 0, 6, 0, 0, 0, 0, 75, 255, 1, 1},  // 68
    {"schloss-%d.bmp", 6, 5, 3, {}, 0, 0, 0, 6, 0, 0, 0, 0, 75, 255, 1, 1},  // 69
    {"konditionsparcour-%d.bmp", 7, 6, 6, {}, 200'000, 10'000, 0, 9, 2, 0, 0, 4, 25, 1, 0, 1},  // 70
    {"mauer-%d.bmp", 1, 1, 1, {}, 0, 0, 0, 10, 0, 0, 0, 0, 0, 255, 0, 1},  // 71
    {"kleinerzementmischer-%d.bmp", 1, 1, 1, {}, 0, 0, 0, 10, 0, 0, 0, 0, 0, 255, 0, 1},  // 72
    {"holzstapel-%d.bmp", 1, 1, 1, {}, 0, 0, 0, 10, 0, 0, 0, 0, 0, 255, 0, 1},  // 73
    {"kieshaufen-%d.bmp", 1, 1, 1, {}, 0, 0, 0, 10, 0, 0, 0, 0, 0, 255, 0, 1},  // 74
    {"ziegelsteine1-%d.bmp", 1, 1, 1, {}, 0, 0, 0, 10, 0, 0, 0, 0, 0, 255, 0, 1},  // 75
    {"ziegelsteine2-%d.bmp", 1, 1, 1, {}, 0, 0, 0, 10, 0, 0, 0, 0, 0, 255, 0, 1},  // 76
    {"sandhaufen-%d.bmp", 1, 1, 1, {}, 0, 0, 0, 10, 0, 0, 0, 0, 0, 255, 0, 1},  // 77
    {"erdhaufen-%d.bmp", 1, 1, 1, {}, 0, 0, 0, 10, 0, 0, 0, 0, 0, 255, 0, 1},  // 78
    {"wald%d.bmp", 1, 2, 1, {}, 10'000, 0, 0, 2, 2, 5, 0, 0, 10, 0, 0, 1},  // 79
    {"büsche%d.bmp", 1, 1, 1, {}, 500, 0, 0, 2, 2, 2, 0, 0, 10, 0, 0, 1},  // 80
    {"blumendicht%d.bmp", 1, 1, 1, {}, 1'000, 0, 0, 2, 2, 5, 0, 0, 10, 0, 0, 1},  // 81
    {"wald_schnee%d.bmp", 1, 2, 1, {}, 0, 0, 0, 2, 2, 5, 0, 0, 10, 255, 0, 1},  // 82
    {"apfel%d.bmp", 1, 2, 1, {}, 1'000, 0, 0, 2, 2, 4, 0, 0, 10, 0, 0, 1},  // 83
    {"apfelschnee-%d.bmp", 1, 2, 1, {}, 1'000, 0, 0, 2, 2, 4, 0, 0, 10, 255, 0, 1},  // 84
    {"baum_schnee%d.bmp", 1, 2, 1, {}, 1'000, 0, 0, 2, 2, 21, 0, 0, 10, 255, 0, 1},  // 85
    {"nadelbaum_schnee%d.bmp", 1, 2, 1, {}, 1'000, 0, 0, 2, 2, 4, 0, 0, 10, 255, 0, 1},  // 86
    {"büsche_schnee%d.bmp", 1, 1, 1, {}, 500, 0, 0, 2, 2, 2, 0, 0, 10, 255, 0, 1},  // 87
    {"fundament_klein-%d.bmp", 19, 12, 12, {}, 250'000, 0, 0, 9, 0, 0, 0, 0, 20, 1, 0, 1},  // 88
    {"fundament_gross-%d.bmp", 27, 17, 17, {}, 500'000, 0, 0, 9, 0, 0, 0, 0, 20, 1, 0, 1},  // 89
    {"", 0, 0, 0, {}, 0, 0, 0, 9, 0, 0, 0, 0, 0, 255, 1, 0},  // 90
    {"", 0, 0, 0, {}, 0, 0, 0, 9, 0, 0, 0, 0, 0, 255, 1, 0},  // 91
    {"", 0, 0, 0, {}, 0, 0, 0, 9, 0, 0, 0, 0, 0, 255, 1, 0},  // 92
    {"betonparkplatz-O-U.bmp", 1, 1, 1, {}, 40'000, 0, 0, 5, 1, 0, 0, 0, 10, 0, 0, 1},  // 93
    {"autobahn1.bmp", 2, 1, 1, {}, 60'000, 0, 0, 5, 1, 0, 0, 0, 0, 255, 0, 1},  // 94
    {"autobahn2.bmp", 2, 1, 1, {}, 60'000, 0, 0, 5, 1, 0, 0, 0, 0, 255, 0, 1},  // 95
    {"autobahn3.bmp", 1, 2, 2, {}, 60'000, 0, 0, 5, 1, 0, 0, 0, 0, 255, 0, 1},  // 96
    {"autobahn4.bmp", 1, 2, 2, {}, 60'000, 0, 0, 5, 1, 0, 0, 0, 0, 255, 0, 1},  // 97
    {"autobahnabfahrt1.bmp", 1, 2, 2, {}, 60'000, 0, 0, 5, 1, 0, 0, 0, 0, 255, 0, 1},  // 98
    {"autobahnabfahrt2.bmp", 1, 2, 2, {}, 60'000, 0, 0, 5, 1, 0, 0, 0, 0, 255, 0, 1},  // 99
    {"autobahnabfahrt3.bmp", 2, 1, 1, {}, 60'000, 0, 0, 5, 1, 0, 0, 0, 0, 255, 0, 1},  // 100
    {"autobahnabfahrt4.bmp", 2, 1, 1, {}, 60'000, 0, 0, 5, 1, 0, 0, 0, 0, 255, 0, 1},  // 101
    {"Autobahnabfahrt-O-R.bmp", 2, 2, 2, {}, 150'000, 0, 0, 5, 1, 0, 0, 0, 0, 255, 0, 1},  // 102
    };
    // The table is built on the first call and lives until the program ends, so building_table can
    // hand out a span over it.
    return table;
}

std::vector<GroundsItem> items() {
    std::vector<GroundsItem> out;
    out.reserve(kGroundsItems);
    for (std::size_t i = 0; i < kGroundsItems; ++i) {
        // Items 0 to 30 take the texts 4314 to 4344. Number 4345 is skipped, so item 31 has 4346
        // and item 42 has 4357; every later item shares 5115.
        const auto text = static_cast<std::uint16_t>(i <= 30 ? 4314 + i : i <= 42 ? 4315 + i : 5115);
        // The first bound that holds decides, so the bounds must keep rising: item 14 fails i <=
        // 13 and costs 45,000, and items from 43 on cost 200,000.
        const std::int32_t price = i <= 1 ? 25'000 : i <= 9 ? 30'000 : i <= 13 ? 40'000 : i == 14 ? 45'000
                                 : i <= 23 ? 50'000 : i <= 30 ? 60'000 : i <= 33 ? 70'000 : i <= 35 ? 80'000
                                 : i == 36 ? 90'000 : i <= 38 ? 100'000 : i <= 41 ? 120'000 : i == 42 ? 180'000
                                 : 200'000;
        out.push_back({text, price});
    }
    return out;
}

// Indexed by frame - 1. The ending O-U is missing because frame 0 uses the name of the building
// table unchanged.
constexpr std::array<const char*, 10> kPathSuffixes = {"L-R", "L-R-O-U", "L-O", "O-R", "L-U",
                                                       "R-U", "L-R-O", "L-R-U", "L-O-U", "O-R-U"};

bool ends_with(std::string_view s, std::string_view tail) {
    // The length is tested first, since the subtraction would wrap around for a text shorter than
    // the tail.
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

}  // namespace

std::span<const BuildingRow> building_table() { return rows(); }

// Copies one site out of a plain record and never fails: a site number above 2 gives twelve zero
// bytes, and bytes past the end of a short record stay zero. The member of the same name calls
// fatal in both cases.
std::array<std::uint8_t, 12> foundation(std::span<const std::uint8_t> record, std::uint32_t k) {
    std::array<std::uint8_t, 12> site{};
    if (k > 2) return site;
    const std::size_t at = kSitesOffset + kSiteSize * k;
    for (std::size_t i = 0; i < kSiteSize && at + i < record.size(); ++i) site[i] = record[at + i];
    return site;
}

Footprint footprint(std::span<const std::uint8_t> record, std::span<const BuildingRow> table, std::uint16_t kind) {
    // The stadium sites have to be caught before the table lookup, because their size depends on
    // the club's record and not on a fixed row.
    if (kind >= kFirstStadiumSite && kind <= kLastStadiumSite) {
        // Byte 2 of the site selects the size: 0 gives the same 19 by 12 as row 88, anything else
        // the 27 by 17 of row 89. A record too short to hold the byte counts as 0.
        return foundation(record, kind - kFirstStadiumSite)[2] == 0 ? Footprint{19, 12, 12} : Footprint{27, 17, 17};
    }
    if (kind >= kKindCount || kind >= table.size()) return {};
    const BuildingRow& row = table[kind];
    return {row.width, row.height, row.depth};
}

std::optional<std::string> building_bitmap_name(std::string_view name, std::uint16_t kind, std::uint8_t frame) {
    // This also turns away the empty names of rows 90 to 92, and it guarantees the four characters
    // that the next line cuts off.
    if (!ends_with(name, ".bmp")) return std::nullopt;
    const std::string_view stem = name.substr(0, name.size() - 4);
    // These kinds name their pictures by the directions a piece connects, so the frame selects an
    // ending instead of being printed as a number.
    if (kind == 2 || kind == 3 || kind == 93) {
        if (!ends_with(stem, "-O-U")) return std::nullopt;
        if (frame == 0) return std::string(stem);
        // There are ten endings, so frame 11 has no picture; the test also keeps the index below
        // within the array.
        if (frame > 10) return std::nullopt;
        // Frame 10 of kind 3 is spelled R-O-U where the other two kinds use O-R-U. For kind 2,
        // frame 3 turns "beton-O-U" into "beton-L-O".
        const char* suffix = kind == 3 && frame == 10 ? "R-O-U" : kPathSuffixes[frame - 1];
        return std::string(stem.substr(0, stem.size() - 4)) + "-" + suffix;
    }
    std::string out;
    for (std::size_t i = 0; i < stem.size(); ++i) {
        // Frame 2 turns "haus1-%d" into "haus1-2". Testing i + 1 first keeps a percent sign at the
        // very end from reading past the text, and it is copied as it is.
        if (stem[i] == '%' && i + 1 < stem.size() && stem[i + 1] == 'd') {
            out += std::to_string(frame);
            // Steps over the letter d, which would otherwise be copied after the number.
            ++i;
        } else {
            out += stem[i];
        }
    }
    return out;
}

std::span<const GroundsItem> item_table() {
    // Filled once on the first call; the span returned stays valid because the vector is not
    // changed afterwards.
    static const std::vector<GroundsItem> table = items();
    return table;
}

std::int32_t item_count(std::span<const std::uint8_t> record, std::size_t item) {
    // An item number past the list counts as 0 here, while the member of the same name calls
    // fatal.
    if (item >= kGroundsItems) return 0;
    return block_read::i32(record, at::kItemCounts + 4 * item);
}

// Finds the counter by a linear search, so kind 40 gives slot 3. Most callers' kinds may have no
// counter: kind_count then answers 0 and count_kind reports false.
std::optional<std::size_t> counter_slot(std::uint16_t kind) {
    for (std::size_t slot = 0; slot < kCountedKinds.size(); ++slot) {
        if (kCountedKinds[slot] == kind) return slot;
    }
    return std::nullopt;
}

// Lists the covered cells row by row, with x + kColumns * y as the number of a cell: x = 5, w = 2,
// y = 3, d = 2 gives columns 5 and 6 of row 3, then of row 4. Nothing is checked against the edges
// of the grid, which is left to the caller, as in Grounds::fits.
std::vector<std::int32_t> footprint_cells(std::int32_t x, std::int32_t w, std::int32_t y, std::int32_t d) {
    std::vector<std::int32_t> cells;
    // This has to come before the reserve, where a negative size would turn into a huge unsigned
    // one.
    if (w <= 0 || d <= 0) return cells;
    cells.reserve(static_cast<std::size_t>(w) * static_cast<std::size_t>(d));
    for (std::int32_t row = y; row < y + d; ++row) {
        for (std::int32_t col = x; col < x + w; ++col) cells.push_back(col + kColumns * row);
    }
    return cells;
}

std::uint8_t Grounds::u8(std::size_t offset) const {
    if (offset >= bytes_.size()) fatal(fmt::format("Grounds: byte {} past the {} bytes of the block", offset, bytes_.size()));
    return bytes_[offset];
}

std::uint16_t Grounds::u16(std::size_t offset) const {
    // The whole width of the value has to fit, not just its first byte; the wider reads and writes
    // below keep the same rule.
    if (!block_read::fits(bytes_, offset, 2)) fatal(fmt::format("Grounds: byte {} past the {} bytes of the block", offset, bytes_.size()));
    return le::u16(bytes_.data() + offset);
}

std::int32_t Grounds::i32(std::size_t offset) const {
    if (!block_read::fits(bytes_, offset, 4)) fatal(fmt::format("Grounds: byte {} past the {} bytes of the block", offset, bytes_.size()));
    return static_cast<std::int32_t>(le::u32(bytes_.data() + offset));
}

std::uint64_t Grounds::u64(std::size_t offset) const {
    if (!block_read::fits(bytes_, offset, 8)) fatal(fmt::format("Grounds: byte {} past the {} bytes of the block", offset, bytes_.size()));
    return le::u64(bytes_.data() + offset);
}

float Grounds::f32(std::size_t offset) const {
    // The stored bits are reinterpreted, not converted: 0x3F800000 reads as 1.0. The range check
    // happens in i32.
    return std::bit_cast<float>(static_cast<std::uint32_t>(i32(offset)));
}

void Grounds::put_u8(std::size_t offset, std::uint8_t v) {
    if (offset >= bytes_.size()) fatal(fmt::format("Grounds: byte {} past the {} bytes of the block", offset, bytes_.size()));
    bytes_[offset] = v;
}

void Grounds::put_u16(std::size_t offset, std::uint16_t v) {
    if (!block_read::fits(bytes_, offset, 2)) fatal(fmt::format("Grounds: byte {} past the {} bytes of the block", offset, bytes_.size()));
    le::put_u16(bytes_.data() + offset, v);
}

void Grounds::put_i32(std::size_t offset, std::int32_t v) {
    if (!block_read::fits(bytes_, offset, 4)) fatal(fmt::format("Grounds: byte {} past the {} bytes of the block", offset, bytes_.size()));
    le::put_u32(bytes_.data() + offset, static_cast<std::uint32_t>(v));
}

void Grounds::put_u64(std::size_t offset, std::uint64_t v) {
    if (!block_read::fits(bytes_, offset, 8)) fatal(fmt::format("Grounds: byte {} past the {} bytes of the block", offset, bytes_.size()));
    le::put_u64(bytes_.data() + offset, v);
}

// The reverse of f32: the bits pass through the integer unchanged, so a value written here is read
// back exactly.
void Grounds::put_f32(std::size_t offset, float v) { put_i32(offset, static_cast<std::int32_t>(std::bit_cast<std::uint32_t>(v))); }

// Writes the fields in the layout that decode_entry reads, and the two have to stay in step. The
// grid, the building count and the kind counters are not touched, so a caller that adds or removes
// a building must update those as well.
void Grounds::put_entry(std::size_t e, const BuildingEntry& entry) {
    // The byte checks alone would let a too large entry number write into other fields of the
    // block, so the number itself is tested.
    if (e >= kCells) fatal(fmt::format("Grounds: no entry {}", e));
    // Entries start at byte 0 of the block, so entry 3 covers bytes 24 to 31.
    const std::size_t base = 8 * e;
    put_u16(base, entry.kind);
    put_u8(base + 2, entry.x);
    put_u8(base + 3, entry.y);
    put_u8(base + 4, entry.frame);
    put_u8(base + 5, entry.owned);
    put_u8(base + 6, entry.in_use);
    put_u8(base + 7, entry.days_left);
}

// Replaces the two kind bytes only; position, frame and the other fields of the entry stay, and so
// do the counters of the old and the new kind.
void Grounds::set_entry_kind(std::size_t e, std::uint16_t kind) {
    if (e >= kCells) fatal(fmt::format("Grounds: no entry {}", e));
    put_u16(8 * e, kind);
}

std::int32_t Grounds::building_count() const { return i32(at::kBuildingCount); }

bool Grounds::owns_land(std::int32_t cell) const {
    // Exactly 1 means owned, any other byte does not. The range is tested first, so a cell outside
    // the grid yields false instead of reaching the fatal check in u8.
    return cell >= 0 && cell < kCells && u8(at::kOwnedLand + static_cast<std::size_t>(cell)) == 1;
}

std::int32_t Grounds::kind_count(std::uint16_t kind) const {
    const auto slot = counter_slot(kind);
    // A kind without a counter gives 0, which a caller cannot tell from a counted kind whose
    // counter stands at 0.
    return slot ? i32(at::kKindCounters + 4 * *slot) : 0;
}

BuildingEntry Grounds::building_entry(std::size_t e) const {
    // Testing e against the block size first keeps 8 * e from wrapping around for a huge entry
    // number and passing the range check.
    if (e >= bytes_.size() || !block_read::fits(bytes_, 8 * e, 8)) {
        fatal(fmt::format("Grounds: entry {} past the {} bytes of the block", e, bytes_.size()));
    }
    return decode_entry(bytes_.data() + 8 * e);
}

// Reads 8 bytes without any check, so the caller must have made sure that they exist.
BuildingEntry Grounds::decode_entry(const std::uint8_t* p) { return {le::u16(p), p[2], p[3], p[4], p[5], p[6], p[7]}; }

const std::uint8_t* Grounds::entry_table() const {
    // One check covers the whole table, after which a caller can walk the entries without a test
    // for each. The pointer is good only as long as the object's bytes are neither moved nor
    // resized.
    if (bytes_.size() < at::kBuildingCount) fatal(fmt::format("Grounds: the entries lie past the {} bytes of the block", bytes_.size()));
    return bytes_.data();
}

std::uint8_t* Grounds::entry_table() {
    // as_const selects the const overload for its check; without it this function would call
    // itself without end.
    std::as_const(*this).entry_table();
    return bytes_.data();
}

std::uint16_t Grounds::grid_value(std::int32_t cell) const {
    // Cells outside the grid are refused here, because their offset could still lie within the
    // block and read some other field.
    if (cell < 0 || cell >= kCells) fatal(fmt::format("Grounds: no cell {}", cell));
    return u16(at::kGrid + 2 * static_cast<std::size_t>(cell));
}

std::optional<std::size_t> Grounds::building_at(std::int32_t cell) const {
    // Unlike grid_value, a cell outside the grid is an ordinary question here and answers none.
    if (cell < 0 || cell >= kCells) return std::nullopt;
    const std::uint16_t v = grid_value(cell);
    if (v >= kCells) return std::nullopt;  // 0xFFFF and every value with bit 15 set among them
    return v;
}

bool Grounds::fits(std::int32_t x, std::int32_t y, std::uint16_t kind) const {
    const Footprint f = footprint(*this, kind);
    // A kind without a size covers no cells, so there is nothing that could stand in its way.
    if (f.width <= 0 || f.depth <= 0) return true;
    // A footprint past the last column would continue at the start of the next row.
    if (x < 0 || x + f.width > kColumns) return false;
    for (const std::int32_t cell : footprint_cells(x, f.width, y, f.depth)) {
        // The columns were tested above, so this catches rows above or below the grid. It has to
        // come before grid_value, which calls fatal for such a cell.
        if (cell < 0 || cell >= kCells) return false;
        // Each covered cell must be both owned and empty, so a single foreign or built-up cell
        // refuses the whole building.
        if (!owns_land(cell) || grid_value(cell) != kEmptyCell) return false;
    }
    return true;
}

std::int32_t Grounds::item_count(std::size_t item) const {
    if (item >= kGroundsItems) fatal(fmt::format("Grounds: no item {}", item));
    return i32(at::kItemCounts + 4 * item);
}

std::array<std::uint8_t, 12> Grounds::foundation(std::uint32_t k) const {
    if (k > 2) fatal(fmt::format("Grounds: no stadium site {}", k));
    std::array<std::uint8_t, 12> site{};
    for (std::size_t i = 0; i < kSiteSize; ++i) site[i] = u8(kSitesOffset + kSiteSize * k + i);
    return site;
}

void Grounds::set_foundations(const std::array<std::array<std::uint8_t, 12>, 3>& sites) {
    // All 36 bytes are checked before the first one is written, so a short block is never left
    // with only some of its sites replaced.
    if (!block_read::fits(bytes_, kSitesOffset, 3 * kSiteSize)) fatal(fmt::format("Grounds: the stadium sites lie past the {} bytes of the block", bytes_.size()));
    for (std::size_t k = 0; k < 3; ++k) {
        for (std::size_t i = 0; i < kSiteSize; ++i) bytes_[kSitesOffset + kSiteSize * k + i] = sites[k][i];
    }
}

std::uint64_t Grounds::money_available() const {
    if (!block_read::fits(bytes_, at::kMoneyAvailable, 8)) fatal(fmt::format("Grounds: the money field lies past the {} bytes of the block", bytes_.size()));
    return le::u64(bytes_.data() + at::kMoneyAvailable);
}

// Changes the field in this object only; the world keeps its old amount until store_block is
// called.
void Grounds::set_money_available(std::uint64_t value) {
    if (!block_read::fits(bytes_, at::kMoneyAvailable, 8)) fatal(fmt::format("Grounds: the money field lies past the {} bytes of the block", bytes_.size()));
    le::put_u64(bytes_.data() + at::kMoneyAvailable, value);
}

// Returns whether the kind has a counter, along with the counter's new value. A kind without one
// changes nothing and gives false and 0.
std::pair<bool, std::int32_t> Grounds::count_kind(std::uint16_t kind, std::int32_t delta) {
    const auto slot = counter_slot(kind);
    if (!slot) return {false, 0};
    const std::size_t offset = at::kKindCounters + 4 * *slot;
    // The sum is formed in unsigned numbers, where an overflow wraps instead of being undefined. A
    // delta of -1 still works: 3 plus 4,294,967,295 comes out as 2.
    const auto value = static_cast<std::int32_t>(static_cast<std::uint32_t>(i32(offset)) + static_cast<std::uint32_t>(delta));
    put_i32(offset, value);
    return {true, value};
}

void Grounds::store_block(World& world) const {
    // The position is the owner slot that grounds_of_club found, so the bytes return to the block
    // they were read from.
    const std::string name = group_block_name(kGroundsAddress, position_);
    std::vector<std::uint8_t>* block = world.block(name);
    // The sizes must be equal because the copy below overwrites the bytes in place and does not
    // make the block larger.
    if (block == nullptr || block->size() != bytes_.size()) {
        fatal(fmt::format("Grounds::store_block: {} bytes do not match the {} bytes of {}", bytes_.size(),
                          block == nullptr ? 0 : block->size(), name));
    }
    std::copy(bytes_.begin(), bytes_.end(), block->begin());
}

Footprint footprint(const Grounds& grounds, std::uint16_t kind) { return footprint(grounds.bytes(), building_table(), kind); }

// Compares the position stored in the entries, not the cells a building covers; for a cell in the
// middle of a building use building_at. When several entries share a position, the lowest number
// is returned.
std::optional<std::size_t> entry_at_position(const Grounds& grounds, std::uint8_t x, std::uint8_t y) {
    const auto bytes = grounds.bytes();
    // A block shorter than the full table is searched over its complete entries only.
    const std::size_t entries = std::min<std::size_t>(bytes.size() / 8, kCells);
    for (std::size_t e = 0; e < entries; ++e) {
        if (bytes[8 * e + 2] == x && bytes[8 * e + 3] == y) return e;
    }
    return std::nullopt;
}

std::optional<Grounds> grounds_of_club(const World& world, std::uint8_t country, std::uint8_t club) {
    const std::vector<std::uint8_t>* owners = world.block(single_block_name(kOwnersAddress));
    // Country 0 is refused up front, since an owner slot filled with zeros would otherwise match
    // country 0 and club 0.
    if (owners == nullptr || owners->size() < 4 || country == 0) return std::nullopt;
    const std::size_t slots = std::min(owners->size() / 4, kOwnerSlots);
    for (std::size_t i = 0; i < slots; ++i) {
        // An owner slot has four bytes: the country in byte 0 and the club as a 16-bit number in
        // bytes 2 and 3. Byte 1 is not looked at.
        if ((*owners)[4 * i] != country || le::u16(owners->data() + 4 * i + 2) != club) continue;
        const std::vector<std::uint8_t>* block = world.block(group_block_name(kGroundsAddress, i));
        // The first matching slot is final: if its block is missing or too short the answer is
        // none, and later slots are not tried. A longer block is accepted.
        if (block == nullptr || block->size() < kGroundsSize) return std::nullopt;
        return Grounds(*block, i);
    }
    return std::nullopt;
}

}  // namespace qz::grounds
