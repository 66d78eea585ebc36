/*
 * Turns a short SQL search condition into a tree of boolean nodes, so that tests can write
 * conditions as text. The text is first cut into tokens, then a recursive-descent parser walks
 * them with one position that moves forward and is never set back; choices are made by looking
 * ahead. Values and sub-queries are handed as text to two callbacks, which is how Condition and
 * ConditionOver share one parser. Tokens left at the end are recorded as a test failure, while a
 * missing expected token throws.
 */
#include "SQLEngine/AETree/AECatalogFixture.h"

#include <functional>
#include <stdexcept>
#include <map>
#include <utility>
#include <vector>

#include "SQLEngine/AETree/Boolean/AEAnd.h"
#include "SQLEngine/AETree/Boolean/AEBooleanTrue.h"
#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "SQLEngine/AETree/Boolean/AEExistsPredicate.h"
#include "SQLEngine/AETree/Boolean/AEInPredicate.h"
#include "SQLEngine/AETree/Boolean/AELikePredicate.h"
#include "SQLEngine/AETree/Boolean/AENot.h"
#include "SQLEngine/AETree/Boolean/AENullPredicate.h"
#include "SQLEngine/AETree/Boolean/AEOr.h"
#include "SQLEngine/AETree/Boolean/AEQuantifiedComparison.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;

namespace
{
    // Quoted strings (with an N prefix), punctuation, comparison operators
    // and words.
    std::vector<std::string> Tokens(const std::string& in_sql)
    {
        std::vector<std::string> tokens;
        size_t i = 0;
        while (i < in_sql.size())
        {
            const char c = in_sql[i];
            if (' ' == c)
            {
                ++i;
                continue;
            }
            size_t end = i + 1;
            if (('\'' == c) || (('N' == c) && (i + 1 < in_sql.size()) && ('\'' == in_sql[i + 1])))
            {
                // The inner find skips an N prefix and lands on the opening quote, the outer one
                // on the next quote. For N'ab' at 0 these are 1 and 4, so end is 5 and the token
                // keeps its prefix and both quotes.
                end = in_sql.find('\'', in_sql.find('\'', i) + 1) + 1;
            }
            else if (('<' == c) || ('>' == c))
            {
                // Two characters are taken together for <=, >= and <>, so that the parser can look
                // the operator up as one token.
                end = ((i + 1 < in_sql.size()) && (('=' == in_sql[i + 1]) || ('>' == in_sql[i + 1]))) ? i + 2 : i + 1;
            }
            else if (std::string::npos == std::string("(),=").find(c))
            {
                // A word runs to the next space, punctuation or operator, so "T.x,1" gives "T.x",
                // "," and "1". Punctuation itself falls through all branches and keeps the
                // one-character end set above.
                end = in_sql.find_first_of(" (),=<>", i);
                end = (std::string::npos == end) ? in_sql.size() : end;
            }
            tokens.push_back(in_sql.substr(i, end - i));
            i = end;
        }
        return tokens;
    }
}

namespace EngineTestHelpers
{
    // The parser of AECatalogFixture::Condition, over the fixture's values.
    class ConditionParser
    {
    public:
        ConditionParser(RURExtDataEngineContext& in_context, const std::string& in_sql,
                        std::function<SharedPtr<AEValueExpr>(const std::string&)> in_value,
                        std::function<AutoPtr<AERelationalExpr>(const std::string&, const std::vector<std::string>&)>
                            in_subQuery) :
            m_context(in_context),
            m_tokens(Tokens(in_sql)),
            m_position(0),
            m_value(std::move(in_value)),
            m_subQuery(std::move(in_subQuery))
        {
        }

        AutoPtr<AEBooleanExpr> Parse()
        {
            // A leftover token fails the test without stopping it, so the caller still gets the
            // condition read so far.
            AutoPtr<AEBooleanExpr> condition = ParseCondition();
            EXPECT_EQ(m_tokens.size(), m_position) << "text left over";
            return condition;
        }

    private:
        const std::string& Peek(size_t in_ahead = 0) const
        {
            // Past the last token a static empty string is returned, so callers can compare
            // without a bounds check and the returned reference stays valid.
            static const std::string END;
            return (m_position + in_ahead < m_tokens.size()) ? m_tokens[m_position + in_ahead] : END;
        }

        std::string Next()
        {
            const std::string token = Peek();
            // The position advances even past the last token, so reading too much also shows up in
            // the final check of Parse.
            ++m_position;
            return token;
        }

        void Expect(const std::string& in_token)
        {
            const std::string token = Next();
            if (token != in_token)
            {
                throw std::runtime_error("expected " + in_token + ", not " + token);
            }
        }

        // Whether the parenthesis at the position opens a row (a comma at
        // its own depth).
        bool OpensRow() const
        {
            // In "(T.x, 1)" the comma is met at depth 1, so it is a row. In "(T.x IN (1, 2))" the
            // comma sits at depth 2 and the depth then returns to 0, so it is a condition. A token
            // other than "(" leaves the depth at 0 and answers false at once.
            int depth = 0;
            for (size_t i = m_position; i < m_tokens.size(); ++i)
            {
                depth += ("(" == m_tokens[i]) ? 1 : ((")" == m_tokens[i]) ? -1 : 0);
                if (0 == depth)
                {
                    return false;
                }
                if ((1 == depth) && ("," == m_tokens[i]))
                {
                    return true;
                }
            }
            return false;
        }

        SharedPtr<AEValueExpr> ParseValue()
        {
            // A value may span several tokens; they are joined again with single spaces because
            // the callback expects one text, such as "DATE '2020-01-01'".
            std::string text = Next();
            if (("TIMESTAMP" == text) || ("DATE" == text))
            {
                text += " " + Next();
            }
            else if ("INTERVAL" == text)
            {
                text += " " + Next();
                // The spaces around the words and around the peeked token make the search match
                // whole words. At the end of the text two bare spaces are sought, which do not
                // occur, so the loop stops.
                static const std::string FIELDS = " YEAR MONTH DAY HOUR MINUTE SECOND TO ";
                while (std::string::npos != FIELDS.find(" " + Peek() + " "))
                {
                    text += " " + Next();
                }
                // A precision is read after the last field word and attached without a space, as
                // in "INTERVAL '1' DAY(3)".
                if ("(" == Peek())
                {
                    Next();
                    text += "(" + Next() + ")";
                    Expect(")");
                }
            }
            return m_value(text);
        }

        AutoPtr<AEValueList> ParseRow()
        {
            AutoPtr<AEValueList> row(new AEValueList());
            // A lone value becomes a row of one entry, so the comparison nodes get lists on both
            // sides in either case.
            if (!OpensRow())
            {
                row->AddNode(ParseValue());
                return row;
            }
            Expect("(");
            // The loop condition consumes the token after each value: a comma goes on, and the
            // closing parenthesis ends the row. No Expect(")") may follow.
            do
            {
                row->AddNode(ParseValue());
            } while ("," == Next());
            return row;
        }

        AutoPtr<AERelationalExpr> ParseSubQuery()
        {
            Expect("SELECT");
            std::vector<std::string> columns;
            while ("FROM" != Peek())
            {
                const std::string column = Next();
                // Commas are dropped here, so the callback gets bare column names in the order
                // written.
                if ("," != column)
                {
                    columns.push_back(column);
                }
            }
            Expect("FROM");
            return m_subQuery(Next(), columns);
        }

        AutoPtr<AEBooleanExpr> ParseCondition()
        {
            // There is no operator precedence: both sides of AND and OR need their own
            // parentheses, and one level takes one connective. A longer chain must be nested.
            static const std::map<std::string, SEComparisonType> OPERATORS = {
                { "=", SE_COMP_EQ }, { "<>", SE_COMP_NE }, { ">", SE_COMP_GT },
                { ">=", SE_COMP_GE }, { "<", SE_COMP_LT }, { "<=", SE_COMP_LE },
            };
            if ("NOT" == Peek())
            {
                Next();
                Expect("(");
                AutoPtr<AEBooleanExpr> operand = ParseCondition();
                Expect(")");
                return AutoPtr<AEBooleanExpr>(new AENot(std::move(operand)));
            }
            if ("TRUE" == Peek())
            {
                Next();
                return AutoPtr<AEBooleanExpr>(new AEBooleanTrue());
            }
            if ("EXISTS" == Peek())
            {
                Next();
                Expect("(");
                AutoPtr<AERelationalExpr> query = ParseSubQuery();
                Expect(")");
                return AutoPtr<AEBooleanExpr>(new AEExistsPredicate(std::move(query)));
            }
            // A parenthesis can open a nested condition or a row, and the comma test decides. A
            // row of one value is therefore written without parentheses.
            if (("(" == Peek()) && !OpensRow())
            {
                Next();
                AutoPtr<AEBooleanExpr> left = ParseCondition();
                Expect(")");
                const std::string connective = Next();
                Expect("(");
                AutoPtr<AEBooleanExpr> right = ParseCondition();
                Expect(")");
                if ("AND" == connective)
                {
                    return AutoPtr<AEBooleanExpr>(new AEAnd(std::move(left), std::move(right)));
                }
                return AutoPtr<AEBooleanExpr>(new AEOr(std::move(left), std::move(right)));
            }
            AutoPtr<AEValueList> left = ParseRow();
            const std::string predicate = Next();
            const auto compOp = OPERATORS.find(predicate);
            if (OPERATORS.end() != compOp)
            {
                if (("ALL" == Peek()) || ("ANY" == Peek()) || ("SOME" == Peek()))
                {
                    // Next both tests and consumes the quantifier. ANY and SOME share one
                    // quantifier type.
                    const SEQuantifierType quantifier = ("ALL" == Next()) ? SE_QUANTIFIER_ALL : SE_QUANTIFIER_ANY;
                    Expect("(");
                    AutoPtr<AERelationalExpr> query = ParseSubQuery();
                    Expect(")");
                    return AutoPtr<AEBooleanExpr>(new AEQuantifiedComparison(&m_context, compOp->second, quantifier,
                                                                             std::move(left), std::move(query)));
                }
                AutoPtr<AEValueList> right = ParseRow();
                return AutoPtr<AEBooleanExpr>(
                    new AEComparison(&m_context, compOp->second, std::move(left), std::move(right)));
            }
            if ("IN" == predicate)
            {
                Expect("(");
                // The right side is held as a plain node because it is either a relation or a
                // value list; both are relinquished into that common type.
                AutoPtr<AENode> right;
                if ("SELECT" == Peek())
                {
                    right = AutoPtr<AENode>(ParseSubQuery().Relinquish());
                    Expect(")");
                }
                else
                {
                    AutoPtr<AEValueList> values(new AEValueList());
                    // As in ParseRow, the loop itself eats the closing parenthesis, whereas the
                    // sub-query branch above has to expect it.
                    do
                    {
                        values->AddNode(ParseValue());
                    } while ("," == Next());
                    right = AutoPtr<AENode>(values.Relinquish());
                }
                return AutoPtr<AEBooleanExpr>(new AEInPredicate(m_context, std::move(left), std::move(right)));
            }
            if ("LIKE" == predicate)
            {
                SharedPtr<AEValueExpr> pattern = ParseValue();
                // Stays null when no ESCAPE follows, and is passed on like that.
                SharedPtr<AEValueExpr> escape;
                if ("ESCAPE" == Peek())
                {
                    Next();
                    escape = ParseValue();
                }
                // LIKE takes a single value, the first of the left row. It gets its own shared
                // pointer because the list is destroyed on return.
                return AutoPtr<AEBooleanExpr>(
                    new AELikePredicate(&m_context, SharedPtr<AEValueExpr>(left->GetValueExpr(0)), pattern, escape));
            }
            if ("IS" != predicate)
            {
                throw std::runtime_error("no predicate " + predicate);
            }
            Expect("NULL");
            return AutoPtr<AEBooleanExpr>(new AENullPredicate(std::move(left)));
        }

        // Held by reference, so the context must outlive the parser; the fixture's engine provides
        // it.
        RURExtDataEngineContext& m_context;
        std::vector<std::string> m_tokens;
        size_t m_position;
        std::function<SharedPtr<AEValueExpr>(const std::string&)> m_value;
        std::function<AutoPtr<AERelationalExpr>(const std::string&, const std::vector<std::string>&)> m_subQuery;
    };

    AutoPtr<AEBooleanExpr> AECatalogFixture::ConditionOver(
        const std::string& in_sql, std::function<SharedPtr<AEValueExpr>(const std::string&)> in_value,
        std::function<AutoPtr<AERelationalExpr>(const std::string&, const std::vector<std::string>&)> in_subQuery)
    {
        ConditionParser parser(m_engine.GetContext(), in_sql, std::move(in_value), std::move(in_subQuery));
        return parser.Parse();
    }

    AutoPtr<AEBooleanExpr> AECatalogFixture::Condition(const std::string& in_sql)
    {
        // The lambdas capture the fixture, which is fine because the parser lives no longer than
        // this call.
        ConditionParser parser(
            m_engine.GetContext(), in_sql, [this](const std::string& in_text) { return Value(in_text); },
            [this](const std::string& in_table, const std::vector<std::string>& in_columns) {
                return SubQuery(in_table, in_columns);
            });
        return parser.Parse();
    }
}
