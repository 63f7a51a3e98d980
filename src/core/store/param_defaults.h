#pragma once
// Every setting that has a default, with the value a new set of settings starts from.

#include <span>

namespace tactivo {

struct ParamDefault {
    const char* key;
    const char* text;
    bool flag;
    int number;
};

std::span<const ParamDefault> paramDefaults();

// The number a setting starts with (keys matched without regard to case); 0 for an unknown key.
int defaultParamNumber(const char* key);

class TData1;

// Adds every default setting the settings lack; settings already there stay.
void AddDefaultParams(TData1& data);

} // namespace tactivo
