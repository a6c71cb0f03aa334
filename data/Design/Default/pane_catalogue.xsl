<?xml version="1.0" encoding="Windows-1251"?>
<!-- What the encyclopedia knows: the Catalogue element with its films and
     persons. Every item links to its encyclopedia list: "movie:N",
     "director:N" and the other roles, "year:N", "state:N", "keyword:N",
     "language:N", "company:N", "award:N". -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="Windows-1251" indent="no"/>

  <xsl:template match="/Catalogue">
    <html>
      <head>
        <style type="text/css">
body { font-family: Tahoma, Verdana, sans-serif; font-size: 9pt; color: #222222; margin: 8px; }
h1 { font-size: 12pt; color: #2b4b73; margin: 2px 0 4px 0; }
div.caption { font-weight: bold; color: #2b4b73; border-bottom: 1px solid #4a6f9c; margin: 10px 0 4px 0; }
div.item { margin-bottom: 10px; }
.dim { color: #666666; }
p { margin: 2px 0 6px 0; }
table { border-collapse: collapse; }
td { vertical-align: top; padding: 1px 8px 1px 0; }
td.title { white-space: nowrap; color: #555555; }
a { color: #1a4f8f; text-decoration: none; }
        </style>
      </head>
      <body>
        <xsl:if test="not(Movie) and not(Person)">
          <p class="dim">В Энциклопедии нет сведений об этой передаче.</p>
        </xsl:if>
        <xsl:apply-templates select="Movie"/>
        <xsl:apply-templates select="Person"/>
      </body>
    </html>
  </xsl:template>

  <xsl:template match="Movie">
    <div class="item">
      <h1>
        <a href="movie:{@Id}">
          <xsl:value-of select="Translations/Translation[@Russian = '1'][1]"/>
        </a>
        <xsl:if test="@Year">
          <xsl:text> (</xsl:text><a href="year:{@Year}"><xsl:value-of select="@Year"/></a><xsl:text>)</xsl:text>
        </xsl:if>
      </h1>
      <xsl:if test="Translations/Translation[@Russian = '0']">
        <div class="dim"><xsl:value-of select="Translations/Translation[@Russian = '0'][1]"/></div>
      </xsl:if>
      <table>
        <xsl:if test="States/State">
          <tr>
            <td class="title">Страна:</td>
            <td>
              <xsl:for-each select="States/State">
                <xsl:if test="position() &gt; 1">, </xsl:if>
                <a href="state:{@Id}"><xsl:value-of select="."/></a>
              </xsl:for-each>
            </td>
          </tr>
        </xsl:if>
        <xsl:if test="Genres/Genre">
          <tr>
            <td class="title">Жанр:</td>
            <td>
              <xsl:for-each select="Genres/Genre">
                <xsl:if test="position() &gt; 1">, </xsl:if>
                <xsl:value-of select="."/>
              </xsl:for-each>
            </td>
          </tr>
        </xsl:if>
        <xsl:call-template name="credits"><xsl:with-param name="role" select="'Director'"/><xsl:with-param name="link" select="'director'"/><xsl:with-param name="title" select="'Режиссёр:'"/></xsl:call-template>
        <xsl:call-template name="credits"><xsl:with-param name="role" select="'Writer'"/><xsl:with-param name="link" select="'writer'"/><xsl:with-param name="title" select="'Сценарий:'"/></xsl:call-template>
        <xsl:call-template name="credits"><xsl:with-param name="role" select="'Camerman'"/><xsl:with-param name="link" select="'camerman'"/><xsl:with-param name="title" select="'Оператор:'"/></xsl:call-template>
        <xsl:call-template name="credits"><xsl:with-param name="role" select="'Composer'"/><xsl:with-param name="link" select="'composer'"/><xsl:with-param name="title" select="'Композитор:'"/></xsl:call-template>
        <xsl:call-template name="credits"><xsl:with-param name="role" select="'Producer'"/><xsl:with-param name="link" select="'producer'"/><xsl:with-param name="title" select="'Продюсер:'"/></xsl:call-template>
        <xsl:call-template name="credits"><xsl:with-param name="role" select="'Editor'"/><xsl:with-param name="link" select="'editor'"/><xsl:with-param name="title" select="'Монтаж:'"/></xsl:call-template>
        <xsl:call-template name="credits"><xsl:with-param name="role" select="'Actor'"/><xsl:with-param name="link" select="'actor'"/><xsl:with-param name="title" select="'В ролях:'"/></xsl:call-template>
        <xsl:if test="Companies/Company">
          <tr>
            <td class="title">Студия:</td>
            <td>
              <xsl:for-each select="Companies/Company">
                <xsl:if test="position() &gt; 1">, </xsl:if>
                <a href="company:{@Id}"><xsl:value-of select="@Title"/></a>
              </xsl:for-each>
            </td>
          </tr>
        </xsl:if>
        <xsl:if test="Languages/Language">
          <tr>
            <td class="title">Язык:</td>
            <td>
              <xsl:for-each select="Languages/Language">
                <xsl:if test="position() &gt; 1">, </xsl:if>
                <a href="language:{@Id}"><xsl:value-of select="."/></a>
              </xsl:for-each>
            </td>
          </tr>
        </xsl:if>
        <xsl:if test="Keywords/Keyword">
          <tr>
            <td class="title">Ключевые слова:</td>
            <td>
              <xsl:for-each select="Keywords/Keyword">
                <xsl:if test="position() &gt; 1">, </xsl:if>
                <a href="keyword:{@Id}"><xsl:value-of select="."/></a>
              </xsl:for-each>
            </td>
          </tr>
        </xsl:if>
      </table>
      <xsl:if test="Awards/Award">
        <div class="caption">Награды и номинации</div>
        <xsl:for-each select="Awards/Award">
          <div>
            <a href="award:{@Id}"><xsl:value-of select="Festival/ShortTitle"/></a>
            <xsl:text> </xsl:text>
            <xsl:value-of select="@Year"/>
            <xsl:text>: </xsl:text>
            <xsl:value-of select="Nomination"/>
            <xsl:if test="@Awarded = '0'"><span class="dim"> (номинация)</span></xsl:if>
          </div>
        </xsl:for-each>
      </xsl:if>
    </div>
  </xsl:template>

  <xsl:template name="credits">
    <xsl:param name="role"/>
    <xsl:param name="link"/>
    <xsl:param name="title"/>
    <xsl:if test="Credits/*[local-name() = $role]">
      <tr>
        <td class="title"><xsl:value-of select="$title"/></td>
        <td>
          <xsl:for-each select="Credits/*[local-name() = $role]">
            <xsl:if test="position() &gt; 1">, </xsl:if>
            <a href="{$link}:{@Id}"><xsl:value-of select="Russian"/></a>
          </xsl:for-each>
        </td>
      </tr>
    </xsl:if>
  </xsl:template>

  <xsl:template match="Person">
    <div class="item">
      <h1><a href="director:{@Id}"><xsl:value-of select="Russian"/></a></h1>
      <xsl:if test="Native != ''"><div class="dim"><xsl:value-of select="Native"/></div></xsl:if>
      <xsl:if test="@Birthday">
        <div class="dim">
          <xsl:value-of select="@Birthday"/>
          <xsl:if test="@Deathday"> - <xsl:value-of select="@Deathday"/></xsl:if>
        </div>
      </xsl:if>
      <xsl:if test="Movies/Movie">
        <div class="caption">Фильмы</div>
        <xsl:for-each select="Movies/Movie">
          <div>
            <a href="movie:{@Id}"><xsl:value-of select="Translations/Translation[@Russian = '1'][1]"/></a>
            <xsl:if test="@Year"> (<xsl:value-of select="@Year"/>)</xsl:if>
          </div>
        </xsl:for-each>
      </xsl:if>
    </div>
  </xsl:template>
</xsl:stylesheet>
