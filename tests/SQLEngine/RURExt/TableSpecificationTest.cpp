/*
 * Checks that a TableSpecification takes over its constraints and columns and destroys them in the
 * right order, and that constraints down-cast and clone correctly. Ownership is observed through
 * subclasses whose destructors write to a log owned by the test, so the log shows both when and in
 * which order the parts end. The constraint tests work through TableConstraint references or
 * pointers.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RUR/RURResultSetColumns.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/RURExt/PrimaryKeyConstraint.h"
#include "SQLEngine/RURExt/TableSpecification.h"
#include "SQLEngine/RURExt/UniqueConstraint.h"
#include "Support/SharedPtr.h"

using namespace Vireo::SQLEngine;
using EngineTestHelpers::W;
using Vireo::Support::AutoPtr;
using Vireo::Support::AutoVector;
using Vireo::Support::SharedPtr;

namespace
{
    // Parts of a specification that write their end into a shared log.
    class LoggedColumns : public Vireo::RUR::RURResultSetColumns
    {
    public:
        // Keeps a reference to the log, so the log must outlive this object and whatever owns it.
        explicit LoggedColumns(std::vector<std::string>& io_log) : RURResultSetColumns(true), m_log(io_log)
        {
        }

        ~LoggedColumns() override
        {
            m_log.push_back("columns");
        }

    private:
        std::vector<std::string>& m_log;
    };

    class LoggedUniqueConstraint : public UniqueConstraint
    {
    public:
        LoggedUniqueConstraint(const std::vector<vireo_uint16>& in_columns, std::vector<std::string>& io_log) :
            UniqueConstraint(in_columns), m_log(io_log)
        {
        }

        ~LoggedUniqueConstraint() override
        {
            // The base part is still intact while this body runs, so the positions can be read.
            // The list must not be empty, because front() needs an element.
            m_log.push_back("unique " + std::to_string(GetUniqueColumns().front()));
        }

    private:
        std::vector<std::string>& m_log;
    };

    void ExpectRefusedDownCast(const std::function<void()>& in_action, const char* in_operation)
    {
        // The refusal must name the operation that was called, so a down-cast reporting the other
        // one's name fails.
        EngineTestHelpers::ExpectError<SEInvalidOperationException>(
            in_action, { "HY000", Vireo::Support::SUPPORT_ERROR, "InvalidOperation",
                         { in_operation, "RURExt/TableConstraint", "*" } });
    }
}

// Both forms copy the names, take every constraint in order (the caller's
// vector comes back empty) and own the columns; the constraints end before
// the columns they name.
TEST(TableSpecificationTest, BothFormsTakeTheConstraintsAndTheColumns)
{
    for (bool pointerForm : { true, false })
    {
        SCOPED_TRACE(pointerForm ? "IColumns*" : "AutoPtr");
        // Declared before everything that writes to it, so it is destroyed last.
        std::vector<std::string> log;
        AutoVector<TableConstraint> constraints;
        constraints.push_back(new LoggedUniqueConstraint({ 1 }, log));
        constraints.push_back(new LoggedUniqueConstraint({ 2 }, log));
        // Plain copies of the pointers, taken before the constructor empties the vector. Comparing
        // them later shows that the same objects were moved over and not cloned.
        const std::vector<TableConstraint*> given(constraints.begin(), constraints.end());
        LoggedColumns* const columns = new LoggedColumns(log);
        {
            // The inner scope ends the specification before the log is compared. Both forms take
            // ownership of columns, so the test must not delete it.
            SharedPtr<TableSpecification> specification(
                pointerForm ? new TableSpecification(W("c"), W("s"), W("t"), constraints, columns)
                            : new TableSpecification(W("c"), W("s"), W("t"), constraints,
                                                     AutoPtr<Vireo::RUR::IColumns>(columns)));
            EXPECT_TRUE(constraints.empty());
            EXPECT_EQ(given, std::vector<TableConstraint*>(specification->GetConstraints().begin(),
                                                           specification->GetConstraints().end()));
            EXPECT_EQ(columns, specification->GetColumns());
            EXPECT_EQ("c", EngineTestHelpers::U8(specification->GetCatalog()));
            EXPECT_EQ("s", EngineTestHelpers::U8(specification->GetSchema()));
            EXPECT_EQ("t", EngineTestHelpers::U8(specification->GetName()));
            // An entry here would mean that a part was destroyed while the specification still
            // hands it out.
            EXPECT_TRUE(log.empty());
        }
        EXPECT_EQ(std::vector<std::string>({ "unique 1", "unique 2", "columns" }), log);
    }
}

TEST(TableSpecificationTest, NoConstraintsLeaveTheListEmpty)
{
    AutoVector<TableConstraint> constraints;
    // Even with nothing to take over, the constructor needs a named vector, and the new columns
    // object passes to the specification.
    TableSpecification specification(W(""), W(""), W("t"), constraints, new Vireo::RUR::RURResultSetColumns(true));
    EXPECT_TRUE(specification.GetConstraints().empty());
}

// Each kind answers its own down-cast with itself and refuses the other.
TEST(TableSpecificationTest, TheDownCastsAreChecked)
{
    PrimaryKeyConstraint primaryKey({ 0 });
    UniqueConstraint unique({ 1 });
    // The calls go through the base type, since the checked down-casts matter to callers that know
    // no more than that.
    TableConstraint& asPrimaryKey = primaryKey;
    TableConstraint& asUnique = unique;
    EXPECT_EQ(&primaryKey, asPrimaryKey.GetAsPrimaryKeyConstraint());
    EXPECT_EQ(&unique, asUnique.GetAsUniqueConstraint());
    ExpectRefusedDownCast([&] { asPrimaryKey.GetAsUniqueConstraint(); }, "GetAsUniqueConstraint");
    ExpectRefusedDownCast([&] { asUnique.GetAsPrimaryKeyConstraint(); }, "GetAsPrimaryKeyConstraint");
}

TEST(TableSpecificationTest, AUniqueConstraintClonesItsPositions)
{
    const UniqueConstraint unique({ 2, 0 });
    // The clone is a separate object that the caller owns, hence the AutoPtr.
    AutoPtr<TableConstraint> clone(static_cast<const TableConstraint&>(unique).Clone());
    ASSERT_NE(nullptr, clone.Get());
    EXPECT_NE(&unique, clone.Get());
    EXPECT_EQ(CONSTRAINT_UNIQUE, clone->GetConstraintType());
    // The positions 2, 0 are deliberately not ascending, so a clone that sorted them would fail.
    EXPECT_EQ(std::vector<vireo_uint16>({ 2, 0 }), clone->GetAsUniqueConstraint()->GetUniqueColumns());
}
