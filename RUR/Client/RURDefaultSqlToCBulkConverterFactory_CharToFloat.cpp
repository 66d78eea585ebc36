#include "RUR/Client/RURDefaultSqlToCBulkConverterFactory_CharToFloat.h"

#include <cstddef>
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
        typedef RURSqlToCBulkConverterFactoryForSqlRange<DefaultSqlToCBulkBuilderFuncGenerator,
                                                         Support::ZUZ_SQL_CHAR, Support::ZUZ_SQL_FLOAT>
            CharToFloatFactory;

        template <int Index>
        constexpr SqlToCBulkBuilderFunc CharToFloatBulkCell()
        {
            constexpr int sqlType = CHAR_TO_FLOAT_FIRST_SQL_TYPE + Index / SQL_TO_C_BULK_COLUMNS;
            constexpr int cType = Index % SQL_TO_C_BULK_COLUMNS;
            if constexpr (BULK_NO_PAIR == GetCharToFloatBulkState(sqlType, cType))
            {
                return nullptr;
            }
            else
            {
                return &CharToFloatBulkBuilder<static_cast<Support::ZUZType>(sqlType),
                                               static_cast<Support::ZUZType>(cType)>::Builder;
            }
        }

        struct CharToFloatBulkBuilders
        {
            CharToFloatFactory::BuilderTable m_cells;
        };

        template <int... Index>
        constexpr CharToFloatBulkBuilders MakeCharToFloatBulkBuilders(std::integer_sequence<int, Index...>)
        {
            // Flat, then row by row: a flat list for the two-level table
            // would elide its row braces.
            const SqlToCBulkBuilderFunc cells[] = {CharToFloatBulkCell<Index>()...};
            CharToFloatBulkBuilders builders{};
            for (std::size_t i = 0; i < sizeof...(Index); ++i)
            {
                builders.m_cells[i / SQL_TO_C_BULK_COLUMNS][i % SQL_TO_C_BULK_COLUMNS] = cells[i];
            }
            return builders;
        }

        // Every cell is fixed when the system is built.
        constexpr CharToFloatBulkBuilders CHAR_TO_FLOAT_BULK_BUILDERS = MakeCharToFloatBulkBuilders(
            std::make_integer_sequence<int, CharToFloatFactory::ROWS * SQL_TO_C_BULK_COLUMNS>());
    }

    SqlToCBulkBuilderFunc GetCharToFloatBulkBuilder(int in_sqlType, int in_cType)
    {
        if (BULK_NO_PAIR == GetCharToFloatBulkState(in_sqlType, in_cType))
        {
            return nullptr;
        }
        return CHAR_TO_FLOAT_BULK_BUILDERS.m_cells[in_sqlType - CHAR_TO_FLOAT_FIRST_SQL_TYPE][in_cType];
    }
}

    Support::AutoPtr<ISqlToCBulkConverterFactory>
    InitializeRURDefaultSqlToCBulkConverterFactory_CharToFloat(IConnection& in_connection)
    {
        return Support::AutoPtr<ISqlToCBulkConverterFactory>(
            new Impl::CharToFloatFactory(in_connection, Impl::CHAR_TO_FLOAT_BULK_BUILDERS.m_cells));
    }
}
}
