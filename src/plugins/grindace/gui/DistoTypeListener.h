#pragma once
// A band's distortion-type widgets kept in agreement: the type spin's listener snaps every value
// to an exact type, reports it to the band, shows its picture and its name and remembers its
// place within its family for the three family buttons; the menu button's listener builds the menu of all
// 112 types once and marks the current one when it opens.

#include <vector>

#include "direzi/DefaultEventListener.h"
#include "direzi/MenuItem.h"
#include "direzi/MenuList.h"
#include "rezi/ListenerBase.h"

namespace direzi {
class PicLayer;
class PushButton;
class TextBox;
}  // namespace direzi

// Told the type a band now shows.
class DistoNotifiedInterface {
public:
  virtual ~DistoNotifiedInterface() = default;
  virtual void notify_band_dist_type(int type) = 0;
};

class DistoTypeListener : public virtual rezi::NumValListenerInterface {
public:
  static constexpr int NBR_FAMILIES = 3;
  static constexpr int FAMILY_LEN = 37;
  static constexpr int MAX_TYPE = 111;
  // Priority of the family buttons' changes.
  static constexpr int FAMILY_PRIORITY = 2;

  class ListenerFamily : public virtual direzi::DefaultEventListener {
  public:
    ListenerFamily(DistoTypeListener& owner, int family) : _owner(owner), _family(family) {}
    void send_custom_event(long, void*) override { _owner.notify_familly(_family); }

  private:
    DistoTypeListener& _owner;
    int _family;
  };

  DistoTypeListener();
  DistoTypeListener(const DistoTypeListener&) = delete;
  DistoTypeListener& operator=(const DistoTypeListener&) = delete;

  void init(DistoNotifiedInterface& notified, direzi::PicLayer& layer, direzi::PushButton& family_0,
            direzi::PushButton& family_1, direzi::PushButton& family_2);
  // The box that shows the type's name (none: the picture alone shows the type).
  void set_name_box(direzi::TextBox& box) { _name_box_ptr = &box; }
  double change_num_val(double val, int priority) override;
  double change_num_val_user(double val, int priority) override;
  double change_num_val_auto(double val, int priority) override;
  void notify_familly(int family);

  static int compute_family_nbr(int type) { return type <= 0 ? -1 : (type - 1) / FAMILY_LEN; }
  static int compute_family_offset(int type) { return type <= 0 ? 0 : std::min(type - 1, MAX_TYPE) % FAMILY_LEN; }
  // The exact type a normalised value stands for, at most 111.
  static int snap_type(double val);

  int get_remembered_offset() const { return _offset; }

private:
  DistoNotifiedInterface* _notified_ptr = nullptr;
  direzi::PicLayer* _layer_ptr = nullptr;
  direzi::TextBox* _name_box_ptr = nullptr;
  ListenerFamily _family_listener_arr[NBR_FAMILIES];
  int _offset = 0;
};

class DistoTypeMListener : public direzi::DefaultEventListener {
public:
  enum DistSubType : int { DistSubType_ROOT = -1, DistSubType_STD = 0, DistSubType_3X, DistSubType_ODD };

  class DistTypeMenuElement : public direzi::MenuListenerInterface {
  public:
    int do_act() override;
    direzi::MenuItem& use_menu_item() { return _menu_item; }
    DistSubType get_sub_type() const { return _sub_type; }
    void init(DistoTypeListener& listener, int type, DistSubType sub_type);

  private:
    DistoTypeListener* _type_listener_ptr = nullptr;
    direzi::MenuItem _menu_item;
    float _val = -1.0f;
    DistSubType _sub_type = DistSubType_ROOT;
  };

  static const char* const _dist_sub_type_0_arr[DistoTypeListener::NBR_FAMILIES];

  DistoTypeMListener() = default;
  DistoTypeMListener(const DistoTypeMListener&) = delete;
  DistoTypeMListener& operator=(const DistoTypeMListener&) = delete;

  void init(DistoTypeListener& listener);
  void build_menu();
  void open_menu();
  void send_custom_event(long id, void* data_ptr) override;

  // For tests.
  direzi::MenuList& use_root_list() { return _root_list; }
  DistTypeMenuElement& use_element(int type) { return _element_arr[std::size_t(type)]; }
  int get_nbr_elements() const { return int(_element_arr.size()); }

private:
  DistoTypeListener* _type_listener_ptr = nullptr;
  direzi::MenuList _root_list;
  direzi::MenuList _family_list_arr[DistoTypeListener::NBR_FAMILIES];
  std::vector<DistTypeMenuElement> _element_arr;
};
