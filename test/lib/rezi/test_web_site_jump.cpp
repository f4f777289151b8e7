// The web-site jump's addresses: product and version in the query, the skin only when the
// product gives one, and the page's own variable last.

#include <gtest/gtest.h>

#include <string>

#include "rezi/WebSiteJump.h"

namespace {

const std::string kPage = "https://www.zoltwerks.com/jump.php?type=product&";

TEST(WebSiteJump, AddressFormsWithAndWithoutSkin) {
  rezi::WebSiteJump skinned(42, 306, "1");
  rezi::WebSiteJump plain(71, 290);
  const struct {
    rezi::WebSiteJump* jump;
    rezi::WebSiteJumpInterface::Type type;
    std::string want;
  } cases[] = {
      {&skinned, rezi::WebSiteJumpInterface::Type_PRODUCT, kPage + "productid=42&version=306&skin=1"},
      {&plain, rezi::WebSiteJumpInterface::Type_PRODUCT, kPage + "productid=71&version=290"},
      {&skinned, rezi::WebSiteJumpInterface::Type_DOCUMENTATION,
       kPage + "productid=42&version=306&skin=1&action=documentation"},
      {&plain, rezi::WebSiteJumpInterface::Type_DOCUMENTATION,
       kPage + "productid=71&version=290&action=documentation"},
      {&plain, rezi::WebSiteJumpInterface::Type_UPDATE, kPage + "productid=71&version=290&action=update"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.jump->get_url(c.type), c.want) << int(c.type);
  }
}

// The address is rebuilt on every call and lives in the jump until the next one.
TEST(WebSiteJump, EachCallRebuildsTheAddress) {
  rezi::WebSiteJump jump(82, 306, "0");
  const std::string first = jump.get_url(rezi::WebSiteJumpInterface::Type_PRESET);
  const char* again = jump.get_url(rezi::WebSiteJumpInterface::Type_PRESET);
  EXPECT_EQ(first, again);
  EXPECT_EQ(std::string(jump.get_url(rezi::WebSiteJumpInterface::Type_PRODUCT)),
            kPage + "productid=82&version=306&skin=0");
}

}  // namespace
