/*
 * Stands in for a real page so that layout can be checked without windows. Children live in a map
 * by id, and MoveChild writes new boxes straight into it, so a test reads the result from the same
 * place it set the starting sizes. Size queries go to pageAnswer or to a child's own answer, and a
 * handler that is not set returns 0, meaning unanswered.
 */
#pragma once
#include "ui/layout/LayoutHost.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

// A page of child controls kept in memory: records the moves and invalidations the manager makes
// and answers size queries through optional handlers.
class FakeLayoutHost : public LayoutHost {
public:
    struct Child {
        LayoutBox rect;
        bool shown = true;
        std::function<long(LayoutNotify&)> answer; // the control's own answer
    };

    bool shown = true;
    std::map<std::uint32_t, Child> children;
    std::function<long(LayoutNotify&)> pageAnswer;
    std::vector<std::uint32_t> queries; // ids asked about, in order
    std::vector<LayoutBox> invalidated;
    // Stays at -1 until BeginMoves is called, so a test can tell a batch of zero moves from no
    // batch at all.
    int batchCount = -1;
    int movesInBatch = 0;

    void Add(std::uint32_t id, LayoutBox rect = {}, bool childShown = true)
    {
        // Adding an id again replaces the child, including any answer set on it.
        children[id] = Child{rect, childShown, nullptr};
    }

    bool IsShown() const override { return shown; }
    bool HasChild(std::uint32_t id) const override { return children.count(id) != 0; }
    bool IsChildShown(std::uint32_t id) const override { return children.at(id).shown; }
    LayoutBox GetChildRect(std::uint32_t id) const override { return children.at(id).rect; }
    long SendLayoutMessage(std::uintptr_t, LayoutNotify& notify) override
    {
        // Logged before the page answers, so unanswered queries count too. Queries sent on to a
        // child are not logged.
        queries.push_back(notify.id);
        return pageAnswer ? pageAnswer(notify) : 0;
    }
    long SendLayoutMessageToChild(std::uint32_t id, std::uintptr_t, LayoutNotify& notify) override
    {
        // Lookups with at throw for an unknown id, so a caller has to check HasChild first.
        const auto& answer = children.at(id).answer;
        return answer ? answer(notify) : 0;
    }
    void BeginMoves(int count) override
    {
        batchCount = count;
        movesInBatch = 0;
    }
    void MoveChild(std::uint32_t id, const LayoutBox& rect) override
    {
        children.at(id).rect = rect;
        ++movesInBatch;
    }
    void InvalidateBox(const LayoutBox& rect) override { invalidated.push_back(rect); }
    int EndMoves() override { return 1; }
};
