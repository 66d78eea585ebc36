#include "RUR/Client/RURDefaultSqlToCBulkConverterFactory_DoubleToMax.h"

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
                                                         Support::ZUZ_SQL_DOUBLE, Support::ZUZ_SQL_CUSTOM>
            DoubleToMaxFactory;

        template <int Index>
        constexpr SqlToCBulkBuilderFunc DoubleToMaxBulkCellBuilder()
        {
            constexpr int sqlType = DOUBLE_TO_MAX_FIRST_SQL_TYPE + Index / SQL_TO_C_BULK_COLUMNS;
            constexpr int cType = Index % SQL_TO_C_BULK_COLUMNS;
            if constexpr (!IsDoubleToMaxBulkPair(sqlType, cType))
            {
                return nullptr;
            }
            else
            {
                return &DoubleToMaxBulkBuilder<static_cast<Support::ZUZType>(sqlType),
                                               static_cast<Support::ZUZType>(cType)>::Builder;
            }
        }

        struct DoubleToMaxBulkBuilders
        {
            DoubleToMaxFactory::BuilderTable m_cells;
        };

        template <int... Index>
        constexpr DoubleToMaxBulkBuilders MakeDoubleToMaxBulkBuilders(std::integer_sequence<int, Index...>)
        {
            // Flat, then row by row: a flat list for the two-level table
            // would elide its row braces.
            const SqlToCBulkBuilderFunc cells[] = {DoubleToMaxBulkCellBuilder<Index>()...};
            DoubleToMaxBulkBuilders builders{};
            for (std::size_t i = 0; i < sizeof...(Index); ++i)
            {
                builders.m_cells[i / SQL_TO_C_BULK_COLUMNS][i % SQL_TO_C_BULK_COLUMNS] = cells[i];
            }
            return builders;
        }

        // Every cell is fixed when the system is built.
        constexpr DoubleToMaxBulkBuilders DOUBLE_TO_MAX_BULK_BUILDERS = MakeDoubleToMaxBulkBuilders(
            std::make_integer_sequence<int, DoubleToMaxFactory::ROWS * SQL_TO_C_BULK_COLUMNS>());
    }

    SqlToCBulkBuilderFunc GetDoubleToMaxBulkBuilder(int in_sqlType, int in_cType)
    {
        if (!IsDoubleToMaxBulkPair(in_sqlType, in_cType))
        {
            return nullptr;
        }
        return DOUBLE_TO_MAX_BULK_BUILDERS.m_cells[in_sqlType - DOUBLE_TO_MAX_FIRST_SQL_TYPE][in_cType];
    }
}

    Support::AutoPtr<ISqlToCBulkConverterFactory>
    InitializeRURDefaultSqlToCBulkConverterFactory_DoubleToMax(IConnection& in_connection)
    {
        return Support::AutoPtr<ISqlToCBulkConverterFactory>(
            new Impl::DoubleToMaxFactory(in_connection, Impl::DOUBLE_TO_MAX_BULK_BUILDERS.m_cells));
    }
}
}
