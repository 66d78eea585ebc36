#ifndef VIREO_SQLENGINE_RUREXTDATAENGINEPROPERTYKEY_H
#define VIREO_SQLENGINE_RUREXTDATAENGINEPROPERTYKEY_H

#include <vector>

namespace Vireo
{
namespace SQLEngine
{
    // The data-engine properties. A switch is a wide string, on when it is
    // "Y" exactly; key 0 (as the context reads it) and key 17 ignore case.
    // 1 and 12 to 16 are not properties. The engine stores any key it is
    // given, so every int is a value of the type.
    enum RURExtDataEnginePropertyKey : int
    {
        RUREXT_DATAENGINE_EMPTY_STRING_IS_NULL = 0,
        RUREXT_DATAENGINE_ENABLE_TABLE_CACHING = 2,
        RUREXT_DATAENGINE_OPTIMIZE_AETREE = 3,
        // Unsigned 32-bit flag word of the AE-tree dumps.
        RUREXT_DATAENGINE_TREE_LOG_FLAGS = 4,
        RUREXT_DATAENGINE_COALESCE_DUPLICATE_GROUP_BY_EXPRS = 5,
        RUREXT_DATAENGINE_SKIP_PARSER_LIMITS = 6,
        RUREXT_DATAENGINE_LOG_PARSE_TREE = 7,
        RUREXT_DATAENGINE_LOG_EXECUTION_TREE = 8,
        RUREXT_DATAENGINE_PUSH_DOWN_INTO_TABLES = 9,
        RUREXT_DATAENGINE_USE_COVERING_INDEXES = 10,
        RUREXT_DATAENGINE_WIDEN_PARAMETER_LENGTHS = 11,
        RUREXT_DATAENGINE_POWER_REAL_EXPONENT = 17,
        RUREXT_DATAENGINE_PUSH_PARAMS_DURING_EXECUTE = 18
    };

    // True for 0 to 18 except 1 and 12 to 16.
    bool IsValidDataEngineProperty(int in_key);

    // The valid keys in ascending order, collected when the library loads.
    const std::vector<RURExtDataEnginePropertyKey>& GetAllDataEngineProperties();

    // Raises SESqlErrorException "InvalidDataEngineProp" with the key in
    // decimal: the answer of every reader to a key without a value.
    [[noreturn]] void ThrowInvalidDataEngineProperty(RURExtDataEnginePropertyKey in_key);
}
}

#endif
