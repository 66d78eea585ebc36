#include "RUR/Client/RURDefaultSqlToCBulkConverterFactory_CharToFloat.h"

#include <array>
#include <utility>

#include "RUR/RURSqlToCBulkConverterFactory.h"
#include "Support/ZUZType.h"

namespace Vireo
{
namespace RUR
{
namespace Impl
{
    namespace
    {
        template <int Index>
        constexpr SqlToCBulkBuilderFunc CharToFloatBulkCell()
        {
            constexpr int sqlType = CHAR_TO_FLOAT_FIRST_SQL_TYPE + Index / BULK_C_COLUMNS;
            constexpr int cType = Index % BULK_C_COLUMNS;
            constexpr BulkState state = GetCharToFloatBulkState(sqlType, cType);
            if constexpr ((BULK_NO_PAIR == state) || (BULK_CHARACTER == state))
            {
                return nullptr;
            }
            else
            {
                return &CharToFloatBulkBuilder<static_cast<Support::ZUZType>(sqlType),
                                               static_cast<Support::ZUZType>(cType)>::Builder;
            }
        }

        const int CHAR_TO_FLOAT_BULK_CELLS = CHAR_TO_FLOAT_SQL_ROWS * BULK_C_COLUMNS;

        template <int... Index>
        constexpr std::array<SqlToCBulkBuilderFunc, CHAR_TO_FLOAT_BULK_CELLS>
        MakeCharToFloatBulkBuilders(std::integer_sequence<int, Index...>)
        {
            return {{CharToFloatBulkCell<Index>()...}};
        }

        // Row SQL type less CHAR, then the C type.
        constexpr std::array<SqlToCBulkBuilderFunc, CHAR_TO_FLOAT_BULK_CELLS> CHAR_TO_FLOAT_BULK_BUILDERS =
            MakeCharToFloatBulkBuilders(std::make_integer_sequence<int, CHAR_TO_FLOAT_BULK_CELLS>());
    }

    SqlToCBulkBuilderFunc GetCharToFloatBulkBuilder(int in_sqlType, int in_cType)
    {
        if (BULK_NO_PAIR == GetCharToFloatBulkState(in_sqlType, in_cType))
        {
            return nullptr;
        }
        return CHAR_TO_FLOAT_BULK_BUILDERS[(in_sqlType - CHAR_TO_FLOAT_FIRST_SQL_TYPE) * BULK_C_COLUMNS +
                                           in_cType];
    }
}

    Support::AutoPtr<ISqlToCBulkConverterFactory>
    InitializeRURDefaultSqlToCBulkConverterFactory_CharToFloat(IConnection& in_connection)
    {
        return Support::AutoPtr<ISqlToCBulkConverterFactory>(
            new RURSqlToCBulkConverterFactoryForSqlRange<DefaultSqlToCBulkBuilderFuncGenerator,
                                                         Support::ZUZ_SQL_CHAR, Support::ZUZ_SQL_FLOAT>(
                in_connection));
    }
}
}
