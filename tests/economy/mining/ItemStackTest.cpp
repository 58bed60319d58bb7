/*
 * Pins down the arithmetic of a count with a currency type: which operators return a stack and
 * which a bare number, how fractions round, and what division by zero gives.
 */
#include <gtest/gtest.h>

#include <functional>

#include "economy/mining/ItemStack.h"

namespace {

using MainProject::CurrencyType;
using MainProject::ItemStack;

TEST(ItemStack, SumsAndComparisonsGoByCountAndKeepTheLeftType) {
    const ItemStack wood{CurrencyType::Wood, 5};
    const ItemStack metal{CurrencyType::Metal, 3};

    EXPECT_EQ(wood + metal, (ItemStack{CurrencyType::Wood, 8}));
    EXPECT_EQ(metal - wood, (ItemStack{CurrencyType::Metal, -2}));
    EXPECT_EQ(-wood, (ItemStack{CurrencyType::Wood, -5}));
    EXPECT_EQ(+wood, wood);
    EXPECT_EQ(10 - wood, 5);
    EXPECT_EQ(2 + metal, 5);
    EXPECT_EQ(wood * 3, (ItemStack{CurrencyType::Wood, 15}));
    EXPECT_EQ(wood / 2, (ItemStack{CurrencyType::Wood, 2}));
    EXPECT_EQ(wood * 0.5f, 2) << "a float scale floors the count";
    EXPECT_EQ(wood / 2.0f, 2);
    // Floor and truncation differ only below zero: 5 * 0.5 = 2.5 gives 2, but -2.5 gives -3.
    EXPECT_EQ(-wood * 0.5f, -3);
    EXPECT_TRUE(wood > metal);
    EXPECT_TRUE((ItemStack{CurrencyType::Metal, 5}) >= wood);
    EXPECT_NE((ItemStack{CurrencyType::Metal, 5}), wood) << "equality looks at the type too";
}

TEST(ItemStack, ClampsFormatsAndHashesWithoutFaulting) {
    EXPECT_EQ((ItemStack{CurrencyType::Scrap, -4}).ClampToPositive().Count, 0);
    EXPECT_EQ((ItemStack{CurrencyType::Scrap, 9}).Clamp(1, 6).Count, 6);
    // Dividing by zero gives a count of 0 for integer and float divisors alike, where plain
    // integer division would be undefined.
    EXPECT_EQ((ItemStack{CurrencyType::Scrap, 9}) / 0, (ItemStack{CurrencyType::Scrap, 0}));
    EXPECT_EQ((ItemStack{CurrencyType::Scrap, 9}) / 0.0f, 0);
    EXPECT_EQ((ItemStack{CurrencyType::Scrap, 2}).ToString(), "[Scrap:2]");
    const ItemStack stack{CurrencyType::Wood, 7};
    EXPECT_EQ(std::hash<ItemStack>()(stack),
              static_cast<size_t>(7) ^ (std::hash<int>()(static_cast<int>(CurrencyType::Wood)) * 397u));
}

}  // namespace
