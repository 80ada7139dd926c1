// The argument words of a layout: read front to back, one kind at a time, as the letters ask.
#pragma once

#include <cstdarg>
#include <cstdint>

// Source of the words that the letters of a layout take, in the order the letters are read.
class LayoutArgsI {
public:
    virtual ~LayoutArgsI() = default;
    // An 8-bit zero-terminated text (label, title, item list, format).
    virtual const char* text() = 0;
    // A window style.
    virtual uint32_t style() = 0;
    // A signed number: field width, height, gap, indent, id, buffer size or integer limit.
    virtual int32_t number() = 0;
    // A double limit.
    virtual double real() = 0;
    // The address of a caller's variable or buffer.
    virtual void* address() = 0;
};

// The words of a variadic call: int and unsigned for numbers and styles, double for limits, pointers.
class LayoutVaArgsC final : public LayoutArgsI {
public:
    // Reads from a copy, so the caller's list stays where it was.
    explicit LayoutVaArgsC(va_list args) { va_copy(args_, args); }
    ~LayoutVaArgsC() override { va_end(args_); }
    LayoutVaArgsC(const LayoutVaArgsC&) = delete;
    LayoutVaArgsC& operator=(const LayoutVaArgsC&) = delete;

    const char* text() override { return va_arg(args_, const char*); }
    uint32_t style() override { return va_arg(args_, unsigned int); }
    int32_t number() override { return va_arg(args_, int); }
    double real() override { return va_arg(args_, double); }
    void* address() override { return va_arg(args_, void*); }

private:
    va_list args_;
};
