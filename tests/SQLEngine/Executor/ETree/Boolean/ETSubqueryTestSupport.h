/*
 * Turns short scripts of optional strings into the two operands of a subquery predicate. A script
 * becomes the rows of a one-column table that the fixture keeps, and a new subquery relation is
 * built over that table; a left value gets exactly one row, either a value or NULL. The two
 * operand classes append a line to a vector owned by the test when they are destroyed, so the
 * vector shows which operand went and in what order.
 */
#ifndef VIREO_TESTS_ETSUBQUERYTESTSUPPORT_H
#define VIREO_TESTS_ETSUBQUERYTESTSUPPORT_H

#include <gtest/gtest.h>

#include <sql.h>

#include <optional>
#include <string>
#include <vector>

#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestRowTable.h"
#include "support/TestSqlDataEngine/TestScriptedValue.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"
#include "support/TestSqlDataEngine/TestSubqueryRelation.h"

// What the tests of the subquery predicates share: a left value whose
// references are counted, a subquery that notes its deletion, and a fixture
// that makes one-column subqueries over a script of rows.
namespace EngineTestHelpers
{
    // A NULL cell or value in the scripts.
    const std::optional<std::string> SQ_NULL;

    // One element per row: an empty optional is a NULL cell, while an optional that holds an empty
    // string is a real value of length zero.
    typedef std::vector<std::optional<std::string>> SubqueryScript;

    // The left operand: a scripted value whose references a test counts.
    class SubqueryLeftValue : public Vireo::TestSqlEngine::TestScriptedValue
    {
    public:
        // The vector is optional: without one the value is destroyed silently, as with the values
        // that Left and TextLeft make. A vector passed in must outlive this value, because the
        // destructor writes to it.
        explicit SubqueryLeftValue(std::vector<std::string>* io_deaths = nullptr) :
            Vireo::TestSqlEngine::TestScriptedValue("left"),
            m_deaths(io_deaths)
        {
        }

        ~SubqueryLeftValue() override
        {
            if (nullptr != m_deaths)
            {
                m_deaths->push_back("left deleted");
            }
        }

        // The count sits in the object itself, so a test can compare it before and after a node is
        // built or destroyed to see whether the node took or dropped a reference.
        vireo_size_t RefCount() const
        {
            return m_refCount;
        }

    private:
        std::vector<std::string>* m_deaths;
    };

    // The harness's subquery, noting its deletion.
    class SubqueryProbe : public Vireo::TestSqlEngine::TestSubqueryRelation
    {
    public:
        // Here the vector must not be null and must outlive the probe: the destructor appends to
        // it without a check.
        SubqueryProbe(const Vireo::TestSqlEngine::RowTablePtr& in_table, std::vector<std::string>* io_deaths) :
            Vireo::TestSqlEngine::TestSubqueryRelation(in_table, 0),
            m_deaths(io_deaths)
        {
        }

        ~SubqueryProbe() override
        {
            m_deaths->push_back("subquery deleted");
        }

    private:
        std::vector<std::string>* m_deaths;
    };

    class ETSubqueryFixture : public ::testing::Test
    {
    protected:
        Vireo::Support::AutoPtr<Vireo::Support::SqlTypeMetadata> Type(vireo_int16 in_sqlType,
                                                                      bool in_isUnsigned = false)
        {
            Vireo::Support::AutoPtr<Vireo::Support::SqlTypeMetadata> type(
                Vireo::Support::SingletonWrapperT<Vireo::Support::SqlTypeMetadataFactory>::GetInstance()
                    ->CreateNewSqlTypeMetadata(in_sqlType, in_isUnsigned, Vireo::Support::ZUZ_BUFFER_OWNED));
            if (type->IsCharacterType())
            {
                // Character metadata leaves here with an encoding set; for other types the
                // metadata stays as the factory made it.
                type->SetEncoding(Vireo::Support::ENC_UTF8);
            }
            return type;
        }

        // A table q of one column b of the type, over the script, and the
        // harness subquery over it.
        Vireo::Support::AutoPtr<Vireo::TestSqlEngine::TestSubqueryRelation> Subquery(vireo_int16 in_sqlType,
                                                                                     bool in_isUnsigned,
                                                                                     const SubqueryScript& in_rows)
        {
            Vireo::TestSqlEngine::TestColumnSpec b = Vireo::TestSqlEngine::TypedColumn("b", in_sqlType);
            b.m_isUnsigned = in_isUnsigned;
            std::vector<std::vector<Vireo::TestSqlEngine::TestCell>> rows;
            for (const std::optional<std::string>& row : in_rows)
            {
                // NULL is tested first because the branches below dereference the optional. With
                // SQL_INTEGER, signed, the script { "1", SQ_NULL } gives the rows IntCell(1) and
                // NullCell().
                if (!row)
                {
                    rows.push_back({ Vireo::TestSqlEngine::NullCell() });
                }
                else if ((SQL_INTEGER == in_sqlType) && !in_isUnsigned)
                {
                    // std::stoi throws on text that is no number or does not fit an int. Unsigned
                    // integers take the text branch instead, so "4294967295" can be scripted for
                    // them.
                    rows.push_back({ Vireo::TestSqlEngine::IntCell(std::stoi(*row)) });
                }
                else
                {
                    rows.push_back({ Vireo::TestSqlEngine::TextCell(*row) });
                }
            }
            // The member refers to the table of the latest call; a second call replaces it.
            m_table =
                Vireo::TestSqlEngine::RowTablePtr(new Vireo::TestSqlEngine::TestRowTable("q", { b }, rows, false));
            return Vireo::Support::AutoPtr<Vireo::TestSqlEngine::TestSubqueryRelation>(
                new Vireo::TestSqlEngine::TestSubqueryRelation(m_table, 0));
        }

        // T must be written out for plain arguments, as in Left<int>(3) or
        // Left<int>(std::nullopt), since it cannot be deduced through the conversion to an
        // optional.
        template <typename T>
        static Vireo::Support::SharedPtr<SubqueryLeftValue> Left(const std::optional<T>& in_value)
        {
            Vireo::Support::SharedPtr<SubqueryLeftValue> left(new SubqueryLeftValue());
            if (in_value)
            {
                left->AddFixedRow<T>(*in_value);
            }
            else
            {
                left->AddNullRow();
            }
            return left;
        }

        // The text counterpart of Left: the string goes in through AddRow. An empty string still
        // adds a value row; an empty optional adds the NULL row.
        static Vireo::Support::SharedPtr<SubqueryLeftValue> TextLeft(const std::optional<std::string>& in_value)
        {
            Vireo::Support::SharedPtr<SubqueryLeftValue> left(new SubqueryLeftValue());
            if (in_value)
            {
                left->AddRow(*in_value);
            }
            else
            {
                left->AddNullRow();
            }
            return left;
        }

        // Installs the process-wide type factory.
        Vireo::TestSqlEngine::TestSqlDataEngine m_engine;
        LentDataFactory m_dataFactory;
        // Members are destroyed in reverse order, so this reference is dropped before the data
        // factory and the engine go.
        Vireo::TestSqlEngine::RowTablePtr m_table;
    };
}

#endif
