#ifndef VIREO_TESTS_SQLENGINE_AEVALUEFIXTURE_H
#define VIREO_TESTS_SQLENGINE_AEVALUEFIXTURE_H

#include <sql.h>
#include <sqlext.h>
#include <string>
#include <vector>

#include "RUR/RURColumnMetadata.h"
#include "SQLEngine/AETree/AERelationalFixture.h"
#include "SQLEngine/AETree/Value/AENull.h"
#include "SQLEngine/RURExt/RURExtCustomBehaviorProvider.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "support/TestSqlDataEngine/TestCoercionHandler.h"
#include "support/TestSqlDataEngine/TestValues.h"

namespace EngineTestHelpers
{
    // The value-node tests' catalog, each table declared in one line:
    //   T(a INTEGER NOT NULL, b VARCHAR(10), c DECIMAL(10,2))
    //   U(a INTEGER, x VARCHAR(5))
    //   V(d WCHAR(5), ts TIMESTAMP(3), iv INTERVAL DAY, vb VARBINARY(8), lb LONGVARBINARY, g GUID)
    // and W for the widths the arithmetic rules turn on:
    //   W(e DECIMAL(5,4), big DECIMAL(130,30), dt DATE, dbl DOUBLE,
    //     c4000 CHAR(4000), c96 CHAR(96), c97 CHAR(97), w4000 WCHAR(4000), w97 WCHAR(97), bit BIT)
    class AEValueFixture : public AERelationalFixture
    {
    protected:
        typedef Vireo::Support::SharedPtr<Vireo::SQLEngine::AEValueExpr> ValuePtr;

        AEValueFixture() :
            m_tSource(Vireo::TestSqlEngine::MakeDataSourceTable(
                "s.T", { Column("a", SQL_INTEGER, 0, -1, -1, Vireo::RUR::RUR_NO_NULLS),
                         Column("b", SQL_VARCHAR, 10), Column("c", SQL_DECIMAL, 0, 10, 2) })),
            m_uSource(Vireo::TestSqlEngine::MakeDataSourceTable(
                "U", { Column("a", SQL_INTEGER), Column("x", SQL_VARCHAR, 5) })),
            m_vSource(Vireo::TestSqlEngine::MakeDataSourceTable(
                "V", { Column("d", SQL_WCHAR, 5), Column("ts", SQL_TYPE_TIMESTAMP, 0, 3),
                       Column("iv", SQL_INTERVAL_DAY, 2, 0), Column("vb", SQL_VARBINARY, 8),
                       Column("lb", SQL_LONGVARBINARY, 1000), Column("g", SQL_GUID) })),
            m_wSource(Vireo::TestSqlEngine::MakeDataSourceTable(
                "W", { Column("e", SQL_DECIMAL, 0, 5, 4), Column("big", SQL_DECIMAL, 0, 130, 30),
                       Column("dt", SQL_TYPE_DATE), Column("dbl", SQL_DOUBLE), Column("c4000", SQL_CHAR, 4000),
                       Column("c96", SQL_CHAR, 96), Column("c97", SQL_CHAR, 97), Column("w4000", SQL_WCHAR, 4000),
                       Column("w97", SQL_WCHAR, 97), Column("bit", SQL_BIT) })),
            m_t(Table(m_tSource)),
            m_u(Table(m_uSource)),
            m_v(Table(m_vSource)),
            m_w(Table(m_wSource))
        {
        }

        void TearDown() override
        {
            m_t = Vireo::Support::AutoPtr<Vireo::SQLEngine::AETable>();
            m_u = Vireo::Support::AutoPtr<Vireo::SQLEngine::AETable>();
            m_v = Vireo::Support::AutoPtr<Vireo::SQLEngine::AETable>();
            m_w = Vireo::Support::AutoPtr<Vireo::SQLEngine::AETable>();
            m_tSource = m_uSource = m_vSource = m_wSource = Vireo::TestSqlEngine::DataSourceTablePtr();
            AERelationalFixture::TearDown();
        }

        static Vireo::TestSqlEngine::TestColumnSpec Column(const std::string& in_name, vireo_int16 in_sqlType,
                                                           vireo_uint64 in_length = 0, vireo_int16 in_precision = -1,
                                                           vireo_int16 in_scale = -1,
                                                           Vireo::RUR::RURNullable in_nullable = Vireo::RUR::RUR_NULLABLE)
        {
            Vireo::TestSqlEngine::TestColumnSpec spec = Vireo::TestSqlEngine::TypedColumn(in_name, in_sqlType);
            spec.m_length = in_length;
            spec.m_precision = in_precision;
            spec.m_scale = in_scale;
            spec.m_nullable = in_nullable;
            return spec;
        }

        Vireo::SQLEngine::AETable& TableNamed(char in_name)
        {
            switch (in_name)
            {
                case 'T':
                    return *m_t;
                case 'U':
                    return *m_u;
                case 'V':
                    return *m_v;
                default:
                    return *m_w;
            }
        }

        // "T.a" and the like: a reference to the column, in the scope.
        ColumnPtr ColumnRef(const std::string& in_qualified)
        {
            Vireo::SQLEngine::AETable& table = TableNamed(in_qualified[0]);
            const Vireo::Support::vireo_wstring name = W(in_qualified.substr(2).c_str());
            for (vireo_uint16 i = 0; i < table.GetColumnCount(); ++i)
            {
                Vireo::Support::vireo_wstring columnName;
                table.GetColumn(i)->GetName(columnName);
                if (columnName == name)
                {
                    return Ref(table, i);
                }
            }
            ADD_FAILURE() << "no column " << in_qualified;
            return ColumnPtr();
        }

        // A column "T.a", NULL, or a literal as MakeLiteralValue reads it.
        ValuePtr Value(const std::string& in_text)
        {
            if ("NULL" == in_text)
            {
                return ValuePtr(new Vireo::SQLEngine::AENull());
            }
            if ((in_text.size() > 2) && ('.' == in_text[1]) && (std::string("TUVW").find(in_text[0]) != std::string::npos))
            {
                return ValuePtr(ColumnRef(in_text).Get());
            }
            return Vireo::TestSqlEngine::MakeLiteralValue(in_text);
        }

        // A test value (node type AE_NT_VX_COLUMN) of the given type, precision
        // and scale (-1 keeps the type's default).
        static ValuePtr Typed(vireo_int16 in_sqlType, int in_precision = -1, int in_scale = -1)
        {
            Vireo::Support::AutoPtr<Vireo::Support::SqlTypeMetadata> type(
                Vireo::Support::SingletonWrapperT<Vireo::Support::SqlTypeMetadataFactory>::GetInstance()
                    ->CreateNewSqlTypeMetadata(in_sqlType, false, Vireo::Support::ZUZ_BUFFER_OWNED));
            if (in_precision >= 0)
            {
                type->SetPrecision(static_cast<vireo_int16>(in_precision));
            }
            if (in_scale >= 0)
            {
                type->SetScale(static_cast<vireo_int16>(in_scale));
            }
            Vireo::Support::SharedPtr<Vireo::TestSqlEngine::TestValue> value(
                new Vireo::TestSqlEngine::TestValue("typed", Vireo::SQLEngine::AE_NT_VX_COLUMN));
            value->SetType(*type);
            return ValuePtr(value.Get());
        }

        // The name the engine's messages give a SQL type.
        static std::string SqlTypeName(vireo_int16 in_sqlType)
        {
            return Vireo::Support::SingletonWrapperT<Vireo::Support::SqlDataTypeUtilities>::GetInstance()
                ->GetStringForSqlType(in_sqlType)
                .GetAsUTF8();
        }

        // The coercion handler of the engine's context.
        Vireo::SQLEngine::ICoercionHandler* Handler()
        {
            return m_engine.GetContext().GetCustomBehaviorProvider()->GetCoercionHandler();
        }

        // From now on the recording handler; the one it made.
        Vireo::TestSqlEngine::TestCoercionHandler& UseRecordingHandler()
        {
            m_engine.UseTestCoercionHandler();
            m_engine.GetContext();
            return *m_engine.GetTestCoercionHandler();
        }

        Vireo::TestSqlEngine::DataSourceTablePtr m_tSource;
        Vireo::TestSqlEngine::DataSourceTablePtr m_uSource;
        Vireo::TestSqlEngine::DataSourceTablePtr m_vSource;
        Vireo::TestSqlEngine::DataSourceTablePtr m_wSource;
        Vireo::Support::AutoPtr<Vireo::SQLEngine::AETable> m_t;
        Vireo::Support::AutoPtr<Vireo::SQLEngine::AETable> m_u;
        Vireo::Support::AutoPtr<Vireo::SQLEngine::AETable> m_v;
        Vireo::Support::AutoPtr<Vireo::SQLEngine::AETable> m_w;
    };
}

#endif
