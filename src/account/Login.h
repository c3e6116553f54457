#pragma once

#include "account/LoginObject.h"

#include <optional>

// The login: its static part keeps the current record and its file "login.xml" in the
// root of private storage. The login screen itself builds on this class.
class Login {
public:
    // The current user, or none when nobody is logged in.
    static inline std::optional<LoginObject> login;

    static void getLogin();
    static void addContador();
    static void salvarLogin();
    static void deletarLogin();
};
