// integration_method.h - the ways a simulation step can advance the bodies, and the word that
// names each in files and on the command line.
//
//   std::optional<IntegrationMethod> m = parse_integration_method("leapfrog");
//   integration_method_token(IntegrationMethod::ias15) == "ias15"
#pragma once

#include "i18n/i18n.h"

#include <cstdint>
#include <optional>
#include <string_view>

enum class IntegrationMethod : std::uint8_t {
    euler,    // semi-implicit Euler, first order: the step of the program as first written
    leapfrog, // kick-drift-kick leapfrog, second order, one force evaluation a step
    yoshida4, // Yoshida's fourth-order composition of three leapfrogs, three evaluations a step
    ias15,    // adaptive 15th-order Gauss-Radau predictor-corrector, sub-steps within the step
};

inline constexpr IntegrationMethod kIntegrationMethods[] = {
    IntegrationMethod::euler, IntegrationMethod::leapfrog, IntegrationMethod::yoshida4,
    IntegrationMethod::ias15};

// The lower-case word for a method: "euler", "leapfrog", "yoshida4", "ias15".
constexpr std::string_view integration_method_token(IntegrationMethod method) {
    switch (method) {
    case IntegrationMethod::leapfrog:
        return "leapfrog";
    case IntegrationMethod::yoshida4:
        return "yoshida4";
    case IntegrationMethod::ias15:
        return "ias15";
    default:
        return "euler";
    }
}

// The method's name as the user reads it in the energy window (UTF-8, Polish: read it through
// i18n::tr).
constexpr std::string_view integration_method_name(IntegrationMethod method) {
    switch (method) {
    case IntegrationMethod::leapfrog:
        return N_("Żabi skok (2. rzędu)");
    case IntegrationMethod::yoshida4:
        return N_("Yoshida (4. rzędu)");
    case IntegrationMethod::ias15:
        return N_("Adaptacyjna (15. rzędu)");
    default:
        return N_("Euler półjawny");
    }
}

// The method a token names, exactly as integration_method_token writes it; nothing otherwise.
constexpr std::optional<IntegrationMethod> parse_integration_method(std::string_view token) {
    for (IntegrationMethod method : kIntegrationMethods)
        if (token == integration_method_token(method)) return method;
    return std::nullopt;
}
