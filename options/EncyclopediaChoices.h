#pragma once
// What the new-database wizard offers of the encyclopedia: its festivals in
// table order and its keywords, copied into the wizard's context.

class CKdCatalogue;
struct CreateWizardContext;

class EncyclopediaChoices {
public:
    static void Fill(CKdCatalogue& catalogue, CreateWizardContext& context);
};
