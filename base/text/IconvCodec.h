#pragma once

#include "base/text/TextCodec.h"

// The Windows code pages through the C library's iconv, for the programs
// and tests that run on a host without Windows' tables (setupkit on Linux,
// the native tests). The system code page it stands for is the one of the
// usual English machine a setup is checked for.
class IconvCodec : public TextCodec {
public:
    static constexpr unsigned kUsualCodePage = 1252;

    explicit IconvCodec(unsigned systemPage = kUsualCodePage) : systemPage(systemPage) {}

    unsigned systemCodePage() const override { return systemPage; }
    std::string decode(const std::string& bytes, unsigned codePage) const override;
    std::optional<std::string> encode(const std::string& text, unsigned codePage) const override;

private:
    unsigned systemPage;
};
