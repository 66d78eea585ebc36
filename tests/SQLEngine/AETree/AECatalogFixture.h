#ifndef VIREO_TESTS_SQLENGINE_AECATALOGFIXTURE_H
#define VIREO_TESTS_SQLENGINE_AECATALOGFIXTURE_H

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RUR/RURColumnMetadata.h"
#include "SQLEngine/AEBuilder/AEQueryScope.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Relational/AESubQuery.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "Support/AutoPtr.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "support/TestSqlDataEngine/TestCatalog.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"
#include "support/TestSqlDataEngine/TestValues.h"

namespace EngineTestHelpers
{
    // The harness with the catalog's tables T and U and a query scope; every
    // test must end without a live test node.
    class AECatalogFixture : public testing::Test
    {
    protected:
        AECatalogFixture() :
            m_t(Vireo::TestSqlEngine::MakeCatalogTable("T")),
            m_u(Vireo::TestSqlEngine::MakeCatalogTable("U")),
            m_scope(new Vireo::SQLEngine::AEQueryScope())
        {
        }

        void TearDown() override
        {
            m_t.reset();
            m_u.reset();
            EXPECT_EQ(0, Vireo::TestSqlEngine::LiveTestNodes());
        }

        // A reference to a column "T.x" or "U.x", resolved in the scope.
        Vireo::Support::SharedPtr<Vireo::SQLEngine::AEColumn> Col(const std::string& in_qualified)
        {
            Vireo::TestSqlEngine::TestTable& table = ('T' == in_qualified[0]) ? *m_t : *m_u;
            return Vireo::TestSqlEngine::MakeColumnRef(table, in_qualified.substr(2), m_scope);
        }

        // A column "T.x" or "U.x", a parameter marker "?", or a literal as
        // MakeLiteralValue reads it.
        Vireo::Support::SharedPtr<Vireo::SQLEngine::AEValueExpr> Value(const std::string& in_text)
        {
            if ((in_text.size() > 2) && ('.' == in_text[1]) && (('T' == in_text[0]) || ('U' == in_text[0])))
            {
                return Vireo::Support::SharedPtr<Vireo::SQLEngine::AEValueExpr>(Col(in_text).Get());
            }
            if ("?" == in_text)
            {
                return m_engine.MakeParameter();
            }
            return Vireo::TestSqlEngine::MakeLiteralValue(in_text);
        }

        // A row of values as Value reads them.
        Vireo::Support::AutoPtr<Vireo::SQLEngine::AEValueList> Row(const std::vector<std::string>& in_values)
        {
            Vireo::Support::AutoPtr<Vireo::SQLEngine::AEValueList> row(new Vireo::SQLEngine::AEValueList());
            for (const std::string& value : in_values)
            {
                row->AddNode(Value(value));
            }
            return row;
        }

        // A search condition written in a small part of SQL, built over the
        // catalog as the builders would: NOT (c), (c) AND (c), (c) OR (c),
        // TRUE, EXISTS (q), then a value or a parenthesized row followed by
        // a comparison operator and a value, a row or ALL/ANY (q); IN
        // (values) or IN (q); LIKE p [ESCAPE e]; IS NULL. A sub-query q is
        // SELECT c, ... FROM T (or U); values are read by Value.
        Vireo::Support::AutoPtr<Vireo::SQLEngine::AEBooleanExpr> Condition(const std::string& in_sql);

        // Condition with other readers of the values and the sub-queries.
        Vireo::Support::AutoPtr<Vireo::SQLEngine::AEBooleanExpr> ConditionOver(
            const std::string& in_sql,
            std::function<Vireo::Support::SharedPtr<Vireo::SQLEngine::AEValueExpr>(const std::string&)> in_value,
            std::function<Vireo::Support::AutoPtr<Vireo::SQLEngine::AERelationalExpr>(
                const std::string&, const std::vector<std::string>&)>
                in_subQuery);

        // A sub-query over columns of the catalog's table "T" or "U", by name.
        Vireo::Support::AutoPtr<Vireo::SQLEngine::AERelationalExpr> SubQuery(const std::string& in_table,
                                                                            const std::vector<std::string>& in_columns)
        {
            std::vector<Vireo::TestSqlEngine::TestColumnSpec> chosen;
            for (const std::string& name : in_columns)
            {
                for (const auto& column : Vireo::TestSqlEngine::CatalogColumns(in_table))
                {
                    if (name == column.m_name)
                    {
                        chosen.push_back(column);
                    }
                }
            }
            EXPECT_EQ(in_columns.size(), chosen.size());
            return Vireo::Support::AutoPtr<Vireo::SQLEngine::AERelationalExpr>(new Vireo::SQLEngine::AESubQuery(
                Vireo::Support::AutoPtr<Vireo::SQLEngine::AERelationalExpr>(
                    new Vireo::TestSqlEngine::TestTable("S", chosen)),
                Vireo::Support::vireo_wstring(), false, Vireo::SQLEngine::AE_QS_NONE));
        }

        static Vireo::Support::SharedPtr<Vireo::SQLEngine::AEValueExpr> Literal(Vireo::SQLEngine::PSLiteralType in_type,
                                                                              const char* in_text)
        {
            return Vireo::Support::SharedPtr<Vireo::SQLEngine::AEValueExpr>(new Vireo::SQLEngine::AELiteral(
                in_type, Vireo::Support::vireo_wstring::CreateFromUTF8(in_text), false, true));
        }

        // New metadata of a type; -1 keeps a default.
        static Vireo::Support::AutoPtr<Vireo::Support::SqlTypeMetadata> Type(vireo_int16 in_type,
                                                                            vireo_int16 in_precision = -1,
                                                                            vireo_int16 in_scale = -1,
                                                                            long long in_length = -1,
                                                                            bool in_isUnsigned = false)
        {
            using namespace Vireo::Support;
            AutoPtr<SqlTypeMetadata> type(SingletonWrapperT<SqlTypeMetadataFactory>::GetInstance()->CreateNewSqlTypeMetadata(
                in_type, in_isUnsigned, ZUZ_BUFFER_OWNED));
            if (0 <= in_length)
            {
                if (type->IsIntervalType())
                {
                    type->SetIntervalPrecision(static_cast<vireo_int32>(in_length));
                }
                else
                {
                    type->SetLength(static_cast<vireo_uint64>(in_length));
                }
            }
            if (0 <= in_precision)
            {
                type->SetPrecision(in_precision);
            }
            if (0 <= in_scale)
            {
                type->SetScale(in_scale);
            }
            return type;
        }

        static std::string TypeName(vireo_int16 in_type)
        {
            return Vireo::Support::SingletonWrapperT<Vireo::Support::SqlDataTypeUtilities>::GetInstance()
                ->GetStringForSqlType(in_type)
                .GetAsUTF8();
        }

        Vireo::TestSqlEngine::TestSqlDataEngine m_engine;
        std::unique_ptr<Vireo::TestSqlEngine::TestTable> m_t;
        std::unique_ptr<Vireo::TestSqlEngine::TestTable> m_u;
        Vireo::Support::SharedPtr<Vireo::SQLEngine::AEQueryScope> m_scope;
    };
}

#endif
