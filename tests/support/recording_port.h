/*
 * Stands in for the window in tests: field texts live in an array, while writes and messages pile
 * up in vectors for later checks. Inputs prepared with set() leave no record, unlike those written
 * through setFieldText().
 */
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/calculation.h"

// A window of the eleven fields that records every write and message in order.
class RecordingPort : public calc::WindowPort {
  public:
    RecordingPort() {
        fields.fill("0");
        fields[calc::field::atmosphericPressure] = "0.101325";
    }

    std::string fieldText(int index) const override {
        // A negative index turns into a huge one in the cast, so at() throws for it too.
        return fields.at(static_cast<std::size_t>(index));
    }
    void setFieldText(int index, std::string_view text) override {
        writes.emplace_back(index, std::string(text));
        fields.at(static_cast<std::size_t>(index)) = text;
    }
    std::string selectedCategory() const override { return category; }
    void showMessage(const std::string& text) override { messages.push_back(text); }

    void set(int index, std::string text) {
        fields.at(static_cast<std::size_t>(index)) = std::move(text);
    }

    std::array<std::string, calc::field::count> fields;
    std::string category;
    std::vector<std::pair<int, std::string>> writes;
    std::vector<std::string> messages;
};
