#pragma once

#include <cctype>
#include <string>

namespace fixtures {

// A table row's name as a test name: letters and digits, "_" for the rest.
struct RowName {
    template <typename Info>
    std::string operator()(const Info& info) const
    {
        std::string name = info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    }
};

}  // namespace fixtures
