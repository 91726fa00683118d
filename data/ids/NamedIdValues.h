#pragma once

// Helpers for the named values of the id types. Each id header keeps one list macro,
// LIST(X, Type), that calls X(Type, member, "stored text") once per named value in
// declaration order; these turn that one list into the static members and their table.

#define VARNOK_ID_DECLARE(Type, name, text) static const Type name;
#define VARNOK_ID_DEFINE(Type, name, text) inline const Type Type::name{text};
#define VARNOK_ID_ELEMENT(Type, name, text) Type::name,

// Inside the class: the members, the table in declaration order and the texts of the table.
#define VARNOK_ID_NAMED_VALUES(Type, LIST, AllTextsName)                                                        \
    LIST(VARNOK_ID_DECLARE, Type)                                                                              \
    static const std::vector<Type>& All();                                                                     \
    static std::vector<std::string> AllTextsName();

// After the class: definitions. Inline variables in a header are set up before anything
// defined later in a file that includes it, so other static initialisers may use them.
#define VARNOK_ID_DEFINITIONS(Type, LIST, AllTextsName)                                                        \
    LIST(VARNOK_ID_DEFINE, Type)                                                                               \
    inline const std::vector<Type>& Type::All() {                                                              \
        static const std::vector<Type> all{LIST(VARNOK_ID_ELEMENT, Type)};                                     \
        return all;                                                                                            \
    }                                                                                                          \
    inline std::vector<std::string> Type::AllTextsName() {                                                     \
        std::vector<std::string> texts;                                                                        \
        texts.reserve(All().size());                                                                           \
        for (const Type& id : All()) texts.push_back(id.ToString());                                           \
        return texts;                                                                                          \
    }
