// Argument words for layout tests, given as a list of typed values: the builder must ask for each
// word in the kind the list holds, and a test can check that every word was taken.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "pluginlib/layout_args.h"

// Holds one argument word tagged with its kind, and only the field that matches kind is meant to
// be read. Each factory function below sets kind and that one field, leaving the rest at zero or
// null. TestArgsC then hands these records to the builder in list order through the LayoutArgsI
// methods and checks each request against the stored kind.
struct TestArgC {
    enum Kind { kText, kStyle, kNumber, kReal, kAddress } kind;
    const char* text = nullptr;
    uint32_t style = 0;
    int32_t number = 0;
    double real = 0.0;
    void* address = nullptr;
};

// Each factory sets kind through aggregate initialization of the first member, then fills the
// matching field; number(5), for example, gives kind kNumber, number 5, text null and address
// null.
inline TestArgC text(const char* value)
{
    TestArgC a{TestArgC::kText};
    a.text = value;
    return a;
}
inline TestArgC style(uint32_t value)
{
    TestArgC a{TestArgC::kStyle};
    a.style = value;
    return a;
}
inline TestArgC number(int32_t value)
{
    TestArgC a{TestArgC::kNumber};
    a.number = value;
    return a;
}
inline TestArgC real(double value)
{
    TestArgC a{TestArgC::kReal};
    a.real = value;
    return a;
}
inline TestArgC address(void* value)
{
    TestArgC a{TestArgC::kAddress};
    a.address = value;
    return a;
}

// Each override takes the next word and advances one position whether or not the kind matched, so
// after a run taken() equals size() exactly when the builder asked for every word and no more.
class TestArgsC final : public LayoutArgsI {
public:
    explicit TestArgsC(std::vector<TestArgC> args) : args_(std::move(args)) {}

    size_t taken() const { return next_; }
    size_t size() const { return args_.size(); }

    const char* text() override { return take(TestArgC::kText).text; }
    uint32_t style() override { return take(TestArgC::kStyle).style; }
    int32_t number() override { return take(TestArgC::kNumber).number; }
    double real() override { return take(TestArgC::kReal).real; }
    void* address() override { return take(TestArgC::kAddress).address; }

private:
    // Past the end it records a failure, still advances, and returns a static all-zero record, so
    // the caller gets null, 0 or 0.0 instead of reading outside the vector. A kind mismatch is a
    // non-fatal EXPECT, so the stored word is returned anyway.
    const TestArgC& take(TestArgC::Kind kind)
    {
        static const TestArgC kMissing{TestArgC::kText};
        if (next_ >= args_.size()) {
            ADD_FAILURE() << "argument word " << next_ << " asked for, but the list ends";
            ++next_;
            return kMissing;
        }
        const TestArgC& a = args_[next_];
        EXPECT_EQ(a.kind, kind) << "argument word " << next_ << " taken as another kind";
        ++next_;
        return a;
    }

    std::vector<TestArgC> args_;
    size_t next_ = 0;
};
